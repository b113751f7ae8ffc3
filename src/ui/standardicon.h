#pragma once

#include <QIcon>
#include <QStyle>

#include <functional>

namespace inkhaven::ui {

// An icon made only when it is first drawn or measured. Pages build many toolbars that the
// first screen never shows; their pictures cost nothing until then.
QIcon lazyIcon(std::function<QIcon()> make);

// The application style's standard icon, decoded once per process and only when first drawn.
// Asking the style directly decodes every size of the picture on each call.
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace inkhaven::ui
