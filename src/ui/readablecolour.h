#pragma once

#include <QColor>

namespace inkhaven::ui {

// The contrast of two colours as the accessibility guidelines measure it: 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);

// A colour the program fixes (the red of a refusal, the blue of a question) as it can be read on
// background: itself where it already reads well enough (contrast 3 or more), otherwise the same
// hue made lighter on a dark background or darker on a light one, enough for ordinary text.
QColor readableOn(const QColor& fixed, const QColor& background);

} // namespace inkhaven::ui
