#pragma once

#include <QIcon>

namespace inkhaven::ideas {

// The pictures of the idea formatting toolbar, drawn when first shown.
enum class FormatIcon {
    Italic,
    Underline,
    Bold,
    AlignLeft,
    AlignCentre,
    AlignRight,
    CharacterMap,
    TextColour,
    Font,
    TextBackground,
    Picture,
};
QIcon formatIcon(FormatIcon which);

} // namespace inkhaven::ideas
