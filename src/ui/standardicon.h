#pragma once

#include <QIcon>
#include <QStyle>

#include <functional>

namespace inkhaven::ui {

// An icon made only when it is first drawn or measured. Pages build many toolbars that the
// first screen never shows; their pictures cost nothing until then.
QIcon lazyIcon(std::function<QIcon()> make);

// An icon of the desktop's icon theme by its standard name (document-new, edit-delete,
// document-save, edit-copy, insert-link, …), or the program's own picture of that meaning where
// the desktop's theme has none. Made when first drawn; a disabled button greys it out, so enabled
// and disabled buttons are told apart at a glance.
QIcon themeIcon(const QString& name);

// The application style's standard icon, decoded once per process and only when first drawn.
// Asking the style directly decodes every size of the picture on each call.
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace inkhaven::ui
