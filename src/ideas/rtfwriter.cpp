/*
 * Turns a QTextDocument into RTF text that uses only ASCII. Writer walks the blocks in order, and
 * for each block walks its fragments. Each fragment's format is reduced to a cached RunStyle, and
 * only the control words that differ from the tracked current_ style are emitted. Fonts and
 * colours are numbered as runs first use them, so the body is written first and the font and
 * colour tables are prepended afterwards. Backgrounds, links and pictures each open their own RTF
 * group. Closing a group restores current_ from the style saved when that group opened, because
 * RTF readers revert the character state at the closing brace.
 */
#include "ideas/rtfwriter.h"

#include "ideas/pictures.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace inkhaven::ideas {

namespace {

// RTF measures lengths in twips; the document measures them in pixels of 1/96 inch.
constexpr double twipsPerPixel = 15.0;

// One inch is 1440 twips and 96 pixels, so 10 px gives 150 twips, and 0.4 px rounds to 6.
int twips(qreal pixels) { return static_cast<int>(std::lround(pixels * twipsPerPixel)); }

// The character formatting as RTF states it. Every run states all of it, resolved against the
// document's default font, so that other programs show the text as Inkhaven does.
struct RunStyle {
    // The initial values match RTF's defaults after \pard, so the first run emits only what
    // differs. font and halfPoints start at -1, so the first run always states \f and \fs.
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int font = -1;
    int halfPoints = -1;
    int color = 0;      // colour table index; 0 is the automatic colour
    int background = 0; // colour table index; 0 is none

    bool operator==(const RunStyle&) const = default;
};

const char* underlineWord(QTextCharFormat::UnderlineStyle style) {
    switch (style) {
    case QTextCharFormat::SingleUnderline:
        return "\\ul";
    case QTextCharFormat::DashUnderline:
        return "\\uldash";
    case QTextCharFormat::DotLine:
        return "\\uld";
    case QTextCharFormat::DashDotLine:
        return "\\uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "\\uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "\\ulwave";
    default:
        return "\\ulnone";
    }
}

// Each Writer serves a single write(); the tables, the style cache and current_ all persist across
// every block of that write.
class Writer {
public:
    explicit Writer(const QTextDocument& document);
    QByteArray write();

private:
    void paragraph(const QTextBlock& block);
    void runs(const QTextBlock& block);
    void applyStyle(const RunStyle& style);
    RunStyle styleOf(const QTextCharFormat& format);
    RunStyle styleOfIndex(int formatIndex, const QTextCharFormat& format);
    int fontIndex(const QString& family, int charset);
    int colorIndex(const QBrush& brush);
    void closeBackground();
    void openLink(const QString& href);
    void closeLink();
    void picture(const QTextImageFormat& format);

    void word(const char* controlWord);
    void word(const char* controlWord, int value);
    void number(int value);
    void text(QStringView text) { escape(text, body_, delimit_, false); }
    // Text escaped for RTF. `delimit` says whether the last thing written was a control word
    // that text must not run into, and is kept up to date. In the font table a semicolon ends a
    // name and is escaped.
    static void escape(QStringView text, QByteArray& out, bool& delimit, bool escapeSemicolon);
    static void unicode(char16_t unit, QByteArray& out);

    const QTextDocument& document_;
    QByteArray body_;
    bool delimit_ = false; // the last thing written was a control word that text must not run into
    RunStyle current_;
    RunStyle beforeLink_;
    bool backgroundOpen_ = false;
    RunStyle outsideBackground_;
    QString defaultFamily_;
    qreal defaultPoints_ = 12;
    std::vector<std::pair<QString, int>> fonts_;
    QHash<std::pair<QString, int>, int> fontIndices_;
    std::vector<QRgb> colors_;
    QHash<QRgb, int> colorIndices_;
    // Caching by format index is valid because the document does not change while it is being
    // written.
    std::unordered_map<int, RunStyle> styles_; // by the document's format index
};

Writer::Writer(const QTextDocument& document) : document_(document) {
    const QFont font = document.defaultFont();
    defaultFamily_ = font.family();
    if (font.pointSizeF() > 0)
        defaultPoints_ = font.pointSizeF();
    else if (font.pixelSize() > 0)
        defaultPoints_ = font.pixelSize() * 0.75;
    // Registers the default family first, so it takes index 0, which is the font the header's
    // \deff0 names. A pixel-sized default of 16 px counts as 12 pt.
    fontIndex(defaultFamily_, 0);
}

QByteArray Writer::write() {
    body_.reserve(document_.characterCount() + 1024);
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        paragraph(block);

    QByteArray rtf;
    rtf.reserve(body_.size() + 512);
    rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        rtf += "{\\f";
        rtf += QByteArray::number(static_cast<int>(i));
        rtf += "\\fnil\\fcharset";
        rtf += QByteArray::number(fonts_[i].second);
        bool delimit = true;
        escape(fonts_[i].first, rtf, delimit, true);
        rtf += ";}";
    }
    // The empty entry before the first colour is index 0, the automatic colour. This is why
    // colorIndex numbers colours from 1.
    rtf += "}\n{\\colortbl ;";
    for (const QRgb color : colors_) {
        rtf += "\\red" + QByteArray::number(qRed(color)) + "\\green" + QByteArray::number(qGreen(color)) + "\\blue" +
               QByteArray::number(qBlue(color)) + ';';
    }
    rtf += "}\n{\\*\\generator Inkhaven;}\n";
    rtf += body_;
    rtf += "}\n";
    return rtf;
}

void Writer::paragraph(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    word("\\pard");
    // Only one alignment word is written, with centre checked first. Left alignment writes
    // nothing, because \pard already restores it.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        word("\\qc");
    else if (alignment & Qt::AlignJustify)
        word("\\qj");
    else if ((alignment & Qt::AlignRight) || (alignment & Qt::AlignTrailing))
        word("\\qr");
    if (const int left = twips(format.leftMargin()))
        word("\\li", left);
    if (const int right = twips(format.rightMargin()))
        word("\\ri", right);
    if (const int indent = twips(format.textIndent()))
        word("\\fi", indent);
    if (const int before = twips(format.topMargin()))
        word("\\sb", before);
    if (const int after = twips(format.bottomMargin()))
        word("\\sa", after);
    // length() counts the block's separator, so an empty paragraph has length 1. A non-empty
    // paragraph closes its background group before \par, which leaves the paragraph mark
    // unhighlighted.
    if (block.length() > 1) {
        runs(block);
        closeBackground();
        body_ += "\\par";
    } else {
        // An empty paragraph shows its own character format (its height, its background): the
        // paragraph mark carries it.
        applyStyle(styleOfIndex(block.charFormatIndex(), block.charFormat()));
        body_ += "\\par";
        closeBackground();
    }
    body_ += '\n';
    // The newline ends any pending control word, so the next text needs no separating space.
    delimit_ = false;
}

void Writer::runs(const QTextBlock& block) {
    const QString blockText = block.text();
    const int blockStart = block.position();
    QString openHref;
    bool linkOpen = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        // Consecutive fragments with the same href stay inside one field. A change of href, or a
        // fragment without one, closes the open field first.
        if (linkOpen && href != openHref) {
            closeLink();
            linkOpen = false;
        }
        if (!linkOpen && !href.isEmpty()) {
            openLink(href);
            openHref = href;
            linkOpen = true;
        }
        applyStyle(styleOfIndex(fragment.charFormatIndex(), format));
        // fragment.position() is a document position, so the block's start is subtracted to index
        // into the block's text.
        const QStringView piece = QStringView(blockText).mid(fragment.position() - blockStart, fragment.length());
        // In an image fragment, each U+FFFC stands for one picture. Any other character in it is
        // written as text.
        if (format.isImageFormat()) {
            for (const QChar c : piece) {
                if (c == QChar::ObjectReplacementCharacter)
                    picture(format.toImageFormat());
                else
                    text(QStringView(&c, 1));
            }
        } else {
            text(piece);
        }
    }
    if (linkOpen)
        closeLink();
}

RunStyle Writer::styleOfIndex(int formatIndex, const QTextCharFormat& format) {
    const auto found = styles_.find(formatIndex);
    if (found != styles_.end())
        return found->second;
    // On a miss, styleOf also adds any new font or colour to the tables.
    return styles_.emplace(formatIndex, styleOf(format)).first->second;
}

RunStyle Writer::styleOf(const QTextCharFormat& format) {
    RunStyle style;
    // Weights above Medium count as bold; for example, DemiBold is written as \b.
    style.bold = format.fontWeight() > QFont::Medium;
    style.italic = format.fontItalic();
    style.strike = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        style.underline = format.underlineStyle();
    else if (format.boolProperty(QTextFormat::FontUnderline))
        style.underline = QTextCharFormat::SingleUnderline;
    if (style.underline == QTextCharFormat::SpellCheckUnderline)
        style.underline = QTextCharFormat::NoUnderline;
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript)
        style.vertical = vertical;

    QString family;
    if (format.hasProperty(QTextFormat::FontFamilies))
        family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
        family = format.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = defaultFamily_;
    // A format without RtfCharsetProperty gives 0 here, so its font is entered with charset 0.
    style.font = fontIndex(family, format.intProperty(RtfCharsetProperty));

    qreal points = defaultPoints_;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // Sizes are stated in half-points: 10.5 pt gives 21, and 15 px gives 11.25 pt and then 23
    // after rounding. The result is never below 1.
    style.halfPoints = std::max(1, static_cast<int>(std::lround(points * 2)));

    style.color = colorIndex(format.foreground());
    style.background = colorIndex(format.background());
    return style;
}

// Each distinct pair of family and charset gets one table entry; the same family with two charsets
// gets two entries.
int Writer::fontIndex(const QString& family, int charset) {
    const std::pair<QString, int> key(family, charset);
    const auto found = fontIndices_.constFind(key);
    if (found != fontIndices_.constEnd())
        return *found;
    const int index = static_cast<int>(fonts_.size());
    fonts_.push_back(key);
    fontIndices_.insert(key, index);
    return index;
}

int Writer::colorIndex(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush)
        return 0;
    // rgb() returns the colour as opaque, so colours that differ only in transparency share one
    // entry.
    const QRgb color = brush.color().rgb();
    const auto found = colorIndices_.constFind(color);
    if (found != colorIndices_.constEnd())
        return *found;
    colors_.push_back(color);
    const int index = static_cast<int>(colors_.size());
    colorIndices_.insert(color, index);
    return index;
}

void Writer::applyStyle(const RunStyle& style) {
    // Some readers take "\highlight0" for colour 0 of the table, black, rather than for no
    // background, and drop text that precedes a \plain: text with a background is written in a
    // group of its own, which ends the background by closing.
    if (backgroundOpen_ && style.background != current_.background)
        closeBackground();
    // The group is opened before the control words, so they take effect inside it.
    // outsideBackground_ records the state the reader returns to when the group closes. For
    // example, when the background changes from colour 2 to colour 3, the old group closes,
    // current_ falls back to background 0, a new group opens and \highlight3 is written.
    if (!backgroundOpen_ && style.background != 0) {
        body_ += '{';
        delimit_ = false;
        outsideBackground_ = current_;
        backgroundOpen_ = true;
    }
    if (style.font != current_.font)
        word("\\f", style.font);
    if (style.halfPoints != current_.halfPoints)
        word("\\fs", style.halfPoints);
    if (style.bold != current_.bold)
        word(style.bold ? "\\b" : "\\b0");
    if (style.italic != current_.italic)
        word(style.italic ? "\\i" : "\\i0");
    if (style.underline != current_.underline)
        word(underlineWord(style.underline));
    if (style.strike != current_.strike)
        word(style.strike ? "\\strike" : "\\strike0");
    if (style.vertical != current_.vertical) {
        word(style.vertical == QTextCharFormat::AlignSuperScript ? "\\super"
             : style.vertical == QTextCharFormat::AlignSubScript ? "\\sub"
                                                                 : "\\nosupersub");
    }
    if (style.color != current_.color)
        word("\\cf", style.color);
    if (style.background != current_.background)
        word("\\highlight", style.background);
    current_ = style;
}

// A link is a HYPERLINK field whose result is the linked text. In the field's instruction the
// address is quoted, with its backslashes and quotes escaped by a backslash as field codes want.
void Writer::closeBackground() {
    // Closing the group reverts the reader's character state, so current_ is reset to match.
    if (!backgroundOpen_)
        return;
    body_ += '}';
    delimit_ = false;
    current_ = outsideBackground_;
    backgroundOpen_ = false;
}

void Writer::openLink(const QString& href) {
    // Any background group is closed before the field opens, which keeps the groups properly
    // nested.
    closeBackground();
    body_ += "{\\field{\\*\\fldinst{HYPERLINK \"";
    delimit_ = false;
    QString escaped = href;
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    // text() escapes again for RTF, so a backslash in the address is doubled twice: a\b becomes
    // a\\\\b in the output.
    text(escaped);
    body_ += "\"}}{\\fldrslt{";
    delimit_ = false;
    // The closing braces of the field revert the reader's state, so closeLink restores this saved
    // style.
    beforeLink_ = current_;
}

void Writer::closeLink() {
    closeBackground();
    // The three braces close the inner result group, the \fldrslt group and the \field group.
    body_ += "}}}";
    delimit_ = false;
    current_ = beforeLink_;
}

void Writer::picture(const QTextImageFormat& format) {
    const std::optional<EncodedPicture> encoded = encodedPicture(document_, format.name());
    // A picture that encodedPicture cannot supply is left out of the output without any marker.
    if (!encoded)
        return;
    const QSize natural = encoded->pixelSize.isValid() ? encoded->pixelSize : QSize(0, 0);
    qreal width = format.hasProperty(QTextFormat::ImageWidth) ? format.width() : 0;
    qreal height = format.hasProperty(QTextFormat::ImageHeight) ? format.height() : 0;
    // When only one dimension is set, the other is scaled from the natural size. A width of 200
    // for a 400×300 picture gives a height of 150. Any dimension still unknown takes the natural
    // size.
    if (width > 0 && height <= 0 && natural.width() > 0)
        height = width * natural.height() / natural.width();
    else if (height > 0 && width <= 0 && natural.height() > 0)
        width = height * natural.width() / natural.height();
    if (width <= 0)
        width = natural.width();
    if (height <= 0)
        height = natural.height();

    body_ += encoded->format == PictureFormat::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
    // \picw and \pich give the natural size in pixels, while the goal sizes are in twips.
    word("\\picw", natural.width());
    word("\\pich", natural.height());
    word("\\picwgoal", twips(width));
    word("\\pichgoal", twips(height));
    body_ += '\n';
    static constexpr char digits[] = "0123456789abcdef";
    constexpr qsizetype bytesPerLine = 64;
    const QByteArray& bytes = encoded->bytes;
    const qsizetype start = body_.size();
    // The buffer is sized for two hex digits per byte plus one newline per 64 bytes, with room to
    // spare, and is cut back afterwards. For 128 bytes it grows by 259 and keeps 258, with
    // newlines after the 64th and 128th bytes.
    body_.resize(start + bytes.size() * 2 + bytes.size() / bytesPerLine + 1);
    char* out = body_.data() + start;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        *out++ = digits[b >> 4];
        *out++ = digits[b & 15];
        if ((i + 1) % bytesPerLine == 0)
            *out++ = '\n';
    }
    body_.truncate(out - body_.constData());
    body_ += '}';
    delimit_ = false;
}

void Writer::word(const char* controlWord) {
    body_ += controlWord;
    delimit_ = true;
}

// Negative values are written with their minus sign, and text following this word gets a
// separating space.
void Writer::word(const char* controlWord, int value) {
    body_ += controlWord;
    number(value);
    delimit_ = true;
}

void Writer::number(int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    body_.append(digits, result.ptr - digits);
}

void Writer::unicode(char16_t unit, QByteArray& out) {
    // RTF readers take the parameter as a signed 16-bit number.
    const int value = unit > 32767 ? int(unit) - 65536 : int(unit);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out += "\\u";
    out.append(digits, result.ptr - digits);
    out += '?';
}

void Writer::escape(QStringView text, QByteArray& out, bool& delimit, bool escapeSemicolon) {
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    while (c < end) {
        const char16_t* plain = c;
        // Printable ASCII characters that have no special meaning are copied in bulk. The space
        // written before them ends a preceding control word, so the word cannot absorb the text's
        // first letters.
        while (plain < end && *plain >= 0x20 && *plain < 0x7f && *plain != u'\\' && *plain != u'{' && *plain != u'}' &&
               !(escapeSemicolon && *plain == u';'))
            ++plain;
        if (plain > c) {
            if (delimit)
                out += ' ';
            delimit = false;
            const qsizetype start = out.size();
            out.resize(start + (plain - c));
            char* o = out.data() + start;
            while (c < plain)
                *o++ = static_cast<char>(*c++);
            continue;
        }
        const char16_t u = *c++;
        bool isWord = false;
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out += '\\';
            out += static_cast<char>(u);
            break;
        // A semicolon reaches this case only when escapeSemicolon is set; in body text it is
        // copied as plain text.
        case u';':
            out += "\\'3b";
            break;
        case u'\t':
            out += "\\tab";
            isWord = true;
            break;
        case 0x2028: // a line break inside the paragraph
            out += "\\line";
            isWord = true;
            break;
        case 0x00a0:
            out += "\\~";
            break;
        case 0x00ad:
            out += "\\-";
            break;
        case 0x2011:
            out += "\\_";
            break;
        case QChar::ObjectReplacementCharacter: // an object that is not a picture has no RTF form
            break;
        default:
            if (u >= 0x20)
                unicode(u, out);
            break;
        }
        delimit = isWord;
    }
}

} // namespace

QByteArray toRtfBytes(const QTextDocument& document) { return Writer(document).write(); }

// Every byte the writer emits is ASCII, so the Latin-1 conversion loses nothing.
QString toRtf(const QTextDocument& document) { return QString::fromLatin1(toRtfBytes(document)); }

} // namespace inkhaven::ideas
