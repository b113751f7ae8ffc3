/*
 * Converts between the stored forms of appearance settings and Qt values. A stored colour is
 * either a plain RGB value or a named system colour, and a named one is read from a palette
 * through a fixed table of colour group and role; fonts go to and from FontDescription, and the
 * description's colour and other fields are kept as they were. desktopAppearance builds the
 * defaults from the application font and named system colours, so when they are applied they
 * follow the palette of the running desktop.
 */
#include "custom/storedlook.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>

namespace inkhaven::custom {
namespace {

struct PaletteColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Where each named colour lives in a Qt palette.
PaletteColour paletteColour(SystemColour colour) {
    using S = SystemColour;
    using P = QPalette;
    // Several names share an entry where the palette has no closer role; the inactive captions are
    // the only names read from the Inactive group, and GrayText is the only one read from
    // Disabled.
    switch (colour) {
    case S::ScrollBar:
    case S::ButtonFace:
        return {P::Active, P::Button};
    case S::Background:
    case S::Menu:
    case S::ActiveBorder:
    case S::InactiveBorder:
    case S::MenuBar:
        return {P::Active, P::Window};
    case S::ActiveCaption:
    case S::GradientActiveCaption:
    case S::Highlight:
    case S::MenuHighlight:
        return {P::Active, P::Highlight};
    case S::InactiveCaption:
    case S::GradientInactiveCaption:
        return {P::Inactive, P::Highlight};
    case S::Window:
        return {P::Active, P::Base};
    case S::WindowFrame:
    case S::DarkShadow3D:
        return {P::Active, P::Shadow};
    case S::MenuText:
    case S::InactiveCaptionText:
        return {P::Active, P::WindowText};
    case S::WindowText:
        return {P::Active, P::Text};
    case S::CaptionText:
    case S::HighlightText:
        return {P::Active, P::HighlightedText};
    case S::AppWorkspace:
    case S::ButtonShadow:
        return {P::Active, P::Dark};
    case S::GrayText:
        return {P::Disabled, P::Text};
    case S::ButtonText:
        return {P::Active, P::ButtonText};
    case S::ButtonHighlight:
        return {P::Active, P::Light};
    case S::Light3D:
        return {P::Active, P::Midlight};
    case S::InfoText:
        return {P::Active, P::ToolTipText};
    case S::InfoBackground:
        return {P::Active, P::ToolTipBase};
    case S::HotLight:
        return {P::Active, P::Link};
    }
    // Any value the switch does not list falls back to the active text colour.
    return {P::Active, P::Text};
}

FontDescription desktopFont() {
    const QFont font = QApplication::font();
    // A new font description: the desktop's face and size, the window text colour and the
    // default character set.
    return descriptionFromFont(font, {QString(), storedSystemColour(SystemColour::WindowText), 0, 0, 1});
}

} // namespace

QColor colourFromStored(qint32 stored, const QPalette& palette) {
    if (isSystemColour(stored)) {
        const std::optional<SystemColour> named = systemColour(stored);
        // A named value that systemColour does not recognise gives an invalid QColor.
        if (!named)
            return QColor();
        const PaletteColour where = paletteColour(*named);
        // Reading from the given palette lets the same stored value show differently under another
        // desktop theme.
        return palette.color(where.group, where.role);
    }
    // Plain colours come out fully opaque, since only red, green and blue are read.
    return QColor(storedRed(stored), storedGreen(stored), storedBlue(stored));
}

// Uses the application palette.
QColor colourFromStored(qint32 stored) { return colourFromStored(stored, QApplication::palette()); }

qint32 storedFromColour(const QColor& colour) {
    // toRgb first, so a colour picked in HSV or another spec still gives its red, green and blue;
    // alpha is not stored.
    const QColor rgb = colour.toRgb();
    return storedPlainColour(rgb.red(), rgb.green(), rgb.blue());
}

QFont fontFromDescription(const FontDescription& description) {
    // Starts from the application font, so an empty name keeps the desktop face and a size of 0 or
    // less keeps the desktop size.
    QFont font = QApplication::font();
    if (!description.name.isEmpty())
        font.setFamily(description.name);
    if (description.size > 0)
        font.setPointSize(description.size);
    // Each style is set explicitly, so a style bit that is clear in the description also clears
    // that style from the base font.
    font.setBold(description.style & Bold);
    font.setItalic(description.style & Italic);
    font.setUnderline(description.style & Underline);
    font.setStrikeOut(description.style & StrikeOut);
    return font;
}

FontDescription descriptionFromFont(const QFont& font, const FontDescription& previous) {
    // Starts as a copy of previous, so the colour, the character set and any other fields come
    // through the font dialog unchanged.
    FontDescription description = previous;
    description.name = font.family();
    // A font sized in pixels reports a pointSize of -1; QFontInfo then gives the point size it
    // resolves to, so a pixel-sized font still stores a size in points.
    description.size = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    description.style = (font.bold() ? Bold : 0) | (font.italic() ? Italic : 0) | (font.underline() ? Underline : 0) |
                        (font.strikeOut() ? StrikeOut : 0);
    return description;
}

AppearanceSettings desktopAppearance() {
    AppearanceSettings settings;
    // All three fonts start as the same desktop description.
    settings.selectorsFont = settings.labelsFont = settings.editsFont = desktopFont();
    // Colours are stored as names rather than RGB, so the defaults follow the palette of whatever
    // desktop runs the program.
    settings.selectorColour = storedSystemColour(SystemColour::Highlight);
    settings.gridColour = storedSystemColour(SystemColour::Window);
    settings.labelsColour = storedSystemColour(SystemColour::MenuText);
    settings.editsColour = storedSystemColour(SystemColour::WindowText);
    return settings;
}

} // namespace inkhaven::custom
