#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace inkhaven::store {
class Database;
class TableView;
} // namespace inkhaven::store

namespace inkhaven::custom {

// Colours as the config rows hold them: 32-bit signed integers, 0x00BBGGRR for a plain colour,
// negative for one of the desktop's named colours (its index in the low bits), so a file made
// on another desktop shows that desktop's own colours here.
enum class SystemColour {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBackground = 24,
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
    MenuHighlight = 29,
    MenuBar = 30,
};
qint32 storedSystemColour(SystemColour colour);
qint32 storedPlainColour(int red, int green, int blue);
inline bool isSystemColour(qint32 stored) { return stored < 0; }
// The named colour a negative value stands for; none for an index no desktop names.
std::optional<SystemColour> systemColour(qint32 stored);
// The parts of a plain colour (the high byte of a value that is neither plain nor named is
// ignored).
inline int storedRed(qint32 stored) { return stored & 0xFF; }
inline int storedGreen(qint32 stored) { return (stored >> 8) & 0xFF; }
inline int storedBlue(qint32 stored) { return (stored >> 16) & 0xFF; }

// Font styles as the config rows hold them: the decimal text of a sum.
enum FontStyleBit : int { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
QString fstyle2str(int style);
// Takes the four style bits of a decimal integer text (higher bits are ignored); none for a
// text that is not a decimal integer.
std::optional<int> str2fstyle(const QString& text);

// A font as stored: face, colour, size in points, style bits and character set. The character
// set means nothing to this program's fonts; it is kept so that it is written back as read.
struct FontDescription {
    QString name;
    qint32 colour = 0;
    int size = 0;
    int style = 0;
    int charset = 0;
    bool operator==(const FontDescription&) const = default;
};

// The appearance of the main window: the record lists ("Selectors"), the captions ("Labels")
// and the window with its editors ("Edits").
struct AppearanceSettings {
    FontDescription selectorsFont;
    qint32 selectorColour = 0; // the selected entry of the record lists
    qint32 gridColour = 0;     // the background of the record lists
    FontDescription labelsFont;
    qint32 labelsColour = 0; // the captions' text
    FontDescription editsFont;
    qint32 editsColour = 0; // the window's text
    bool operator==(const AppearanceSettings&) const = default;
};

// The config rows the settings live in.
inline constexpr const char* selectorsItem = "bookselect";
inline constexpr const char* labelsItem = "label";
inline constexpr const char* editsItem = "form";

// What reading or writing the config rows met: the rows that were not there (in the order
// met; each is reported once) and the error that stopped the work, if any.
struct ConfigOutcome {
    QStringList missingRows;
    QString error;
    // The error is the config view's own, which the view has said already.
    bool saidByView = false;
};

// Reads the three rows into settings, in the order bookselect, label, form. A missing row leaves
// its group as it was. A value that cannot be read (a style that is not a decimal integer, an
// empty or non-numeric number) stops the reading there: what was read stays in settings.
ConfigOutcome loadconfig(store::TableView& config, AppearanceSettings& settings);
// Writes settings into the three rows, all or none: a row that fails to post rolls the others
// back. Missing rows are skipped and reported.
ConfigOutcome saveconfig(store::Database& db, store::TableView& config, const AppearanceSettings& settings);

} // namespace inkhaven::custom
