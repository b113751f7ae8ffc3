/*
 * Loads RTF, or plain text, into a QTextDocument, replacing its contents. The RTF parser walks raw
 * bytes: each brace pushes or pops a Group copied from its parent, which holds character,
 * paragraph and destination state, and control words are looked up in a static keyword table that
 * changes this state or switches destination. Text bytes collect in a buffer that is decoded in
 * the code page of the current font. deliver then sends the text to the body run, a field
 * instruction or a font name. Body text gathers in run_ and is inserted with a cached format when
 * formatting changes or a paragraph ends. Pictures, fonts, colours and hyperlinks are collected in
 * their destinations and applied when their text or group ends.
 */
#include "ideas/rtfreader.h"

#include "ideas/codepages.h"
#include "ideas/pictures.h"
#include "ideas/rtfwriter.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace inkhaven::ideas {

namespace {

// RTF measures are in twips; blockFormat and finishPicture divide by this, e.g. \li1440 becomes a
// 96-pixel left margin (1440 / 15).
constexpr double twipsPerPixel = 15.0;
// Deeper groups than this are read as part of the deepest one followed; no writer nests so deep,
// and the limit keeps a hostile input from growing the group stack without end.
constexpr std::size_t maxDepth = 1000;
// twips() in keyword() clamps indents and spacings into plus or minus this, so \li99999 reads as
// 31680 twips, 2112 pixels.
constexpr int maxTwips = 31680; // 22 inches, RTF's own limit for page measures
// Upper bound for the width and height given to a picture whose shown size differs from its
// natural size; the lower bound is 1.
constexpr double maxPicturePixels = 10000;

// Where text of the current group goes: Body into the document, Skip nowhere, FontTable into the
// font name, ColorTable only counts ';' entries, Picture gathers hex digits, FieldInstruction
// appends to the current field's instruction.
enum class Destination : quint8 { Body, Skip, FontTable, ColorTable, Picture, FieldInstruction };

// Several RTF words share one keyword; for example \sect, \row and \nestrow all end a paragraph
// like \par.
enum class Keyword : quint8 {
    // document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Upr,
    Ud,
    Bin,
    // destinations
    FontTable,
    ColorTable,
    Pict,
    Field,
    FieldInstruction,
    FieldResult,
    ShapePicture,
    NonShapePicture,
    ReadAsText,
    SkipDestination,
    // characters
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Plain,
    Font,
    FontSize,
    Color,
    Background,
    // paragraphs
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    Par,
    Line,
    Tab,
    Cell,
    // symbols
    Character,
    // tables
    Red,
    Green,
    Blue,
    Charset,
    CodePage,
    // pictures
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicWidth,
    PicHeight,
    PicGoalWidth,
    PicGoalHeight,
    PicScaleX,
    PicScaleY,
};

// The table entry for one RTF word; value is used only by Character and Underline entries.
struct KeywordInfo {
    Keyword keyword;
    int value = 0; // the character of a Keyword::Character, the style of a Keyword::Underline
};

// Built once, on the first call, as a function-local static. Keys are string_views of string
// literals, so they stay valid for the program's life. A word not found here is handled in
// keyword() as unknown.
const std::unordered_map<std::string_view, KeywordInfo>& keywords() {
    static const std::unordered_map<std::string_view, KeywordInfo> table = [] {
        std::unordered_map<std::string_view, KeywordInfo> t;
        const std::pair<std::string_view, Keyword> plain[] = {
            {"rtf", Keyword::Rtf},
            {"ansi", Keyword::Ansi},
            {"mac", Keyword::Mac},
            {"pc", Keyword::Pc},
            {"pca", Keyword::Pca},
            {"ansicpg", Keyword::AnsiCodePage},
            {"deff", Keyword::DefaultFont},
            {"uc", Keyword::UnicodeSkip},
            {"u", Keyword::Unicode},
            {"upr", Keyword::Upr},
            {"ud", Keyword::Ud},
            {"bin", Keyword::Bin},
            {"fonttbl", Keyword::FontTable},
            {"colortbl", Keyword::ColorTable},
            {"pict", Keyword::Pict},
            {"field", Keyword::Field},
            {"fldinst", Keyword::FieldInstruction},
            {"fldrslt", Keyword::FieldResult},
            {"shppict", Keyword::ShapePicture},
            {"nonshppict", Keyword::NonShapePicture},
            // Texts that stand in for what a reader does not draw itself (list numbers, an
            // object's picture): read as text.
            {"listtext", Keyword::ReadAsText},
            {"pntext", Keyword::ReadAsText},
            {"result", Keyword::ReadAsText},
            {"shprslt", Keyword::ReadAsText},
            {"b", Keyword::Bold},
            {"i", Keyword::Italic},
            {"ulnone", Keyword::UnderlineNone},
            {"strike", Keyword::Strike},
            {"striked", Keyword::Strike},
            {"super", Keyword::Super},
            {"sub", Keyword::Sub},
            {"nosupersub", Keyword::NoSuperSub},
            {"plain", Keyword::Plain},
            {"f", Keyword::Font},
            {"fs", Keyword::FontSize},
            {"cf", Keyword::Color},
            {"cb", Keyword::Background},
            {"highlight", Keyword::Background},
            {"chcbpat", Keyword::Background},
            {"pard", Keyword::Pard},
            {"ql", Keyword::AlignLeft},
            {"qc", Keyword::AlignCenter},
            {"qr", Keyword::AlignRight},
            {"qj", Keyword::AlignJustify},
            {"qd", Keyword::AlignJustify},
            {"li", Keyword::LeftIndent},
            {"lin", Keyword::LeftIndent},
            {"ri", Keyword::RightIndent},
            {"rin", Keyword::RightIndent},
            {"fi", Keyword::FirstIndent},
            {"sb", Keyword::SpaceBefore},
            {"sa", Keyword::SpaceAfter},
            {"par", Keyword::Par},
            {"sect", Keyword::Par},
            {"row", Keyword::Par},
            {"nestrow", Keyword::Par},
            {"line", Keyword::Line},
            {"tab", Keyword::Tab},
            {"cell", Keyword::Cell},
            {"nestcell", Keyword::Cell},
            {"red", Keyword::Red},
            {"green", Keyword::Green},
            {"blue", Keyword::Blue},
            {"fcharset", Keyword::Charset},
            {"cpg", Keyword::CodePage},
            {"pngblip", Keyword::PngBlip},
            {"jpegblip", Keyword::JpegBlip},
            {"emfblip", Keyword::OtherBlip},
            {"wmetafile", Keyword::OtherBlip},
            {"macpict", Keyword::OtherBlip},
            {"pmmetafile", Keyword::OtherBlip},
            {"dibitmap", Keyword::OtherBlip},
            {"wbitmap", Keyword::OtherBlip},
            {"picw", Keyword::PicWidth},
            {"pich", Keyword::PicHeight},
            {"picwgoal", Keyword::PicGoalWidth},
            {"pichgoal", Keyword::PicGoalHeight},
            {"picscalex", Keyword::PicScaleX},
            {"picscaley", Keyword::PicScaleY},
        };
        // Each plain keyword gets value 0.
        for (const auto& [name, keyword] : plain)
            t.emplace(name, KeywordInfo{keyword});
        // Underlines of kinds the document has no style for (double, thick, words only) read as
        // the nearest it has.
        const std::pair<std::string_view, QTextCharFormat::UnderlineStyle> underlines[] = {
            {"ul", QTextCharFormat::SingleUnderline},
            {"uldb", QTextCharFormat::SingleUnderline},
            {"ulth", QTextCharFormat::SingleUnderline},
            {"ulw", QTextCharFormat::SingleUnderline},
            {"uld", QTextCharFormat::DotLine},
            {"ulthd", QTextCharFormat::DotLine},
            {"uldash", QTextCharFormat::DashUnderline},
            {"ulldash", QTextCharFormat::DashUnderline},
            {"ulthdash", QTextCharFormat::DashUnderline},
            {"ulthldash", QTextCharFormat::DashUnderline},
            {"uldashd", QTextCharFormat::DashDotLine},
            {"ulthdashd", QTextCharFormat::DashDotLine},
            {"uldashdd", QTextCharFormat::DashDotDotLine},
            {"ulthdashdd", QTextCharFormat::DashDotDotLine},
            {"ulwave", QTextCharFormat::WaveUnderline},
            {"ulhwave", QTextCharFormat::WaveUnderline},
            {"ululdbwave", QTextCharFormat::WaveUnderline},
        };
        // The underline style is stored as the entry's value, and keyword() copies it into
        // CharState::underline.
        for (const auto& [name, style] : underlines)
            t.emplace(name, KeywordInfo{Keyword::Underline, style});
        // Destinations whose content is not part of the body even for readers that know them.
        for (const std::string_view name : {"stylesheet", "info",         "header",
                                            "headerl",    "headerr",      "headerf",
                                            "footer",     "footerl",      "footerr",
                                            "footerf",    "ftnsep",       "ftnsepc",
                                            "ftncn",      "aftnsep",      "aftnsepc",
                                            "aftncn",     "xe",           "tc",
                                            "txe",        "rxe",          "pn",
                                            "pntxta",     "pntxtb",       "objdata",
                                            "objclass",   "template",     "filetbl",
                                            "revtbl",     "listtable",    "listoverridetable",
                                            "rsidtbl",    "generator",    "bkmkstart",
                                            "bkmkend",    "private",      "userprops",
                                            "docvar",     "themedata",    "colorschememapping",
                                            "datastore",  "latentstyles", "picprop",
                                            "blipuid",    "falt",         "panose",
                                            "fldtype"})
            t.emplace(name, KeywordInfo{Keyword::SkipDestination});
        // Each symbol word becomes a Character entry whose value is the UTF-16 unit that literal()
        // delivers.
        const std::pair<std::string_view, char16_t> symbols[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
            {"ldblquote", 0x201c}, {"rdblquote", 0x201d}, {"zwj", 0x200d},     {"zwnj", 0x200c},
            {"zwbo", 0x200b},      {"zwnbo", 0xfeff},     {"ltrmark", 0x200e}, {"rtlmark", 0x200f},
        };
        for (const auto& [name, character] : symbols)
            t.emplace(name, KeywordInfo{Keyword::Character, character});
        return t;
    }();
    return table;
}

// Character formatting of a group. It is copied into each child group, compared with runChars_ to
// decide when a run must be flushed, and used as the key of the format cache.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    quint8 underline = QTextCharFormat::NoUnderline;
    quint8 vertical = QTextCharFormat::AlignNormal;
    int font = -1;      // font number; -1 is the document's default font
    int halfPoints = 0; // 0 leaves the size to the document
    int color = 0;      // colour table index; 0 is the automatic colour
    int background = 0; // colour table index; 0 is none
    int link = -1;      // index of the link's address

    bool operator==(const CharState&) const = default;
};

// Packs the flags and the two small enums into the low bits, then folds in each int by multiply
// and xor.
struct CharStateHash {
    std::size_t operator()(const CharState& s) const noexcept {
        std::size_t h = std::size_t(s.bold) | std::size_t(s.italic) << 1 | std::size_t(s.strike) << 2 |
                        std::size_t(s.underline) << 3 | std::size_t(s.vertical) << 7;
        for (const int v : {s.font, s.halfPoints, s.color, s.background, s.link})
            h = h * 1000003u ^ std::size_t(unsigned(v));
        return h;
    }
};

// Paragraph formatting of a group, kept in twips until blockFormat converts it to pixels.
struct ParaState {
    Qt::Alignment alignment = {}; // none given: left
    int left = 0;                 // twips
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;

    bool operator==(const ParaState&) const = default;
};

// One entry of the group stack. openGroup pushes a copy of the enclosing group, so anything a
// group sets ends at its closing brace.
struct Group {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Body;
    // Inside \upr the plain-text version is skipped and the Unicode version \ud read in the
    // destination the \upr group had.
    bool inUpr = false;
    Destination uprDestination = Destination::Body;
    bool starred = false;     // \* opened the group: an unknown destination word skips it
    bool ownsPicture = false; // the group that \pict opened
    int unicodeSkip = 1;      // \ucN: fallback characters that follow a \uN
    int field = -1;           // the field whose group this is
};

// A \field being read. outer is the destination the field's group had, where its result text goes.
// link is an index into links_, worked out once from the instruction.
struct Field {
    QString instruction;
    Destination outer = Destination::Body;
    bool linkParsed = false;
    int link = -1;
};

// A font-table entry; charset 0 and 1 are not carried into formats by charFormat.
struct Font {
    QString name;
    int charset = 0;
    int codePage = 0; // 0: the document's
};

// Picture data gathered from hex text or \bin. Goal sizes are in twips and scales in percent;
// nibble carries an odd hex digit across text runs broken by line ends.
struct Picture {
    QByteArray data;
    int nibble = -1; // a hex digit waiting for its partner
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// Maps each byte to its hex digit value or -1, e.g. 'B' and 'b' to 11 and 'g' to -1.
constexpr std::array<qint8, 256> hexValues = [] {
    std::array<qint8, 256> v{};
    for (auto& x : v)
        x = -1;
    for (int i = 0; i < 10; ++i)
        v['0' + i] = static_cast<qint8>(i);
    for (int i = 0; i < 6; ++i) {
        v['a' + i] = static_cast<qint8>(10 + i);
        v['A' + i] = static_cast<qint8>(10 + i);
    }
    return v;
}();

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes that read as themselves in every code page of RTF text.
bool isPlainText(char c) { return c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}'; }
// For these code pages one character may span several bytes, so controlWord and plainText keep
// further bytes in the pending buffer rather than flushing it mid-character.
bool isMultiByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361 ||
           codePage == 65001;
}

// The address of a HYPERLINK field from its instruction, e.g. HYPERLINK "http://x" \o "tip";
// \l names a place in the document. In field codes a backslash escapes a quote or a backslash
// inside a quoted argument.
QString hyperlinkOf(const QString& instruction) {
    // The word HYPERLINK must be followed by a space, a quote or the end. For example HYPERLINK
    // "a.html" \l "top" gives "a.html#top". \o and \t arguments are read and dropped, and only the
    // first bare argument is the address. Any other switch consumes just its two characters.
    const QString text = instruction.trimmed();
    static const QString name = QStringLiteral("HYPERLINK");
    if (!text.startsWith(name, Qt::CaseInsensitive) ||
        (text.size() > name.size() && !text.at(name.size()).isSpace() && text.at(name.size()) != u'"'))
        return QString();
    qsizetype i = name.size();
    // Reads one argument starting at i and leaves i past it. A quoted argument runs to its closing
    // quote, or to the end when none follows; a bare one runs to the next space.
    auto argument = [&]() {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < text.size() && text.at(i) == u'"') {
            for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                if (text.at(i) == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'"' || text.at(i + 1) == u'\\'))
                    ++i;
                value += text.at(i);
            }
            ++i;
        } else {
            while (i < text.size() && !text.at(i).isSpace())
                value += text.at(i++);
        }
        return value;
    };
    QString address;
    QString place;
    while (i < text.size()) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        if (i >= text.size())
            break;
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            const QChar option = text.at(i + 1).toLower();
            i += 2;
            if (option == u'l')
                place = argument();
            else if (option == u'o' || option == u't')
                argument();
        } else {
            const QString value = argument();
            if (address.isEmpty())
                address = value;
        }
    }
    // Without an address but with \l, the answer is "#place".
    return place.isEmpty() ? address : address + u'#' + place;
}

// Holds all state for one read of one input; read() is meant to be called once per Reader.
class Reader {
public:
    // rawTextIsUtf8 is true when the input came as a string that was converted to UTF-8, so raw
    // bytes of 0x80 and above outside escapes are UTF-8 rather than code-page bytes.
    Reader(QTextDocument& document, bool rawTextIsUtf8)
        : document_(document), cursor_(&document), rawTextIsUtf8_(rawTextIsUtf8) {}

    RtfReadResult read(const QByteArray& input);

private:
    Group& group() { return groups_.back(); }

    void readRtf();
    void readPlainText(QStringView text);
    void finish();
    void settleLastParagraph(const ParaState& para);

    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char symbol);
    void hexEscape();
    void keyword(std::string_view name, bool hasValue, int value);
    void destinationKeyword(Keyword keyword);
    void plainText();
    void binary(int length);

    void setDestination(Destination destination);
    bool skipFallback();
    void literal(char16_t character);
    // One byte of 8-bit text. Raw bytes of text that was held as Unicode are UTF-8, not bytes of
    // a code page.
    void textByte(char byte, bool raw = false);
    void flushBytes();
    void deliver(QStringView text);
    void bodyText(QStringView text);
    void bodyTextChecked(QStringView text);
    void prepareRun();

    void startBlockIfNeeded();
    void endParagraph();
    void flushRun();
    QTextCharFormat charFormat(const CharState& state);
    QTextBlockFormat blockFormat(const ParaState& state) const;
    int codePage() const;

    void finishFontName();
    void finishColor();
    void finishPicture(const CharState& chars);

    QTextDocument& document_;
    QTextCursor cursor_;
    const bool rawTextIsUtf8_;
    RtfReadResult result_;

    const char* p_ = nullptr;
    const char* end_ = nullptr;
    std::vector<Group> groups_;
    std::size_t overflow_ = 0; // groups opened beyond maxDepth and not yet closed
    bool closed_ = false;      // the document's own group has closed
    int skip_ = 0;             // fallback characters of a \uN still to skip

    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    QHash<int, Font> fonts_;
    int fontBeingDefined_ = -1;
    QString fontName_;
    std::vector<QColor> colors_; // an invalid colour is the automatic one
    bool colorStarted_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;
    std::vector<Field> fields_;
    std::vector<QString> links_;
    Picture picture_;

    CodePageDecoder decoder_;
    QByteArray bytes_; // 8-bit text waiting to be decoded in bytesCodePage_
    int bytesCodePage_ = 1252;

    QString run_; // body text waiting to be inserted with runChars_
    CharState runChars_;
    bool charsChanged_ = true;
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> formats_;
    bool blockPending_ = false;     // a \par ended the last paragraph; the next content starts a block
    bool paragraphContent_ = false; // the paragraph being read has text or a picture
};

// Undo is turned off so that loading is not an undoable step, and restored afterwards. The
// document is cleared and then rebuilt in one edit block. Finally it is marked unmodified, so a
// freshly loaded text does not count as edited.
RtfReadResult Reader::read(const QByteArray& input) {
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    document_.clear();
    cursor_ = QTextCursor(&document_);
    cursor_.beginEditBlock();

    p_ = input.constData();
    end_ = p_ + input.size();
    // A UTF-8 byte order mark and leading white space are skipped only for the RTF check; the
    // plain-text branches decode the whole input.
    if (input.startsWith("\xef\xbb\xbf"))
        p_ += 3;
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
        ++p_;
    // The root group is never popped: closeGroup refuses to close it, and it holds the state for
    // text outside any group.
    groups_.emplace_back();
    if (std::string_view(p_, end_ - p_).starts_with("{\\rtf")) {
        result_.rtf = true;
        readRtf();
    } else if (rawTextIsUtf8_) {
        readPlainText(QString::fromUtf8(input));
    } else {
        // A stateless UTF-8 decoder is tried first; on any invalid sequence the whole input is
        // decoded as code page 1252 instead.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(input);
        readPlainText(utf8.hasError() ? decoder_.decode(1252, input) : text);
    }
    finish();

    cursor_.endEditBlock();
    document_.setUndoRedoEnabled(undo);
    document_.setModified(false);
    return result_;
}

// Bare CR and LF bytes are ignored. At the end the byte buffer is flushed, and any groups left
// open are marked truncated and closed, so their fonts, pictures and last paragraph are still
// finished.
void Reader::readRtf() {
    while (p_ < end_) {
        const char c = *p_;
        if (closed_ && c != '\0' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            result_.unbalanced = true; // the text goes on after the document ended: keep it
        switch (c) {
        case '{':
            ++p_;
            openGroup();
            break;
        case '}':
            ++p_;
            closeGroup();
            break;
        case '\\':
            controlWord();
            break;
        case '\r':
        case '\n':
            ++p_;
            break;
        default:
            plainText();
            break;
        }
    }
    flushBytes();
    if (groups_.size() > 1 || overflow_ > 0)
        result_.truncated = true;
    while (groups_.size() > 1)
        closeGroup();
}

// Splits on CR, LF or CRLF, each break ending a paragraph. For "a\r\nb\n" the paragraphs are "a"
// and "b"; the trailing break only leaves a block pending, so no empty last paragraph is created.
// The <= bound lets the empty text after a final break run once and stop.
void Reader::readPlainText(QStringView text) {
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        bodyTextChecked(text.mid(start, end - start));
        if (end >= text.size())
            break;
        endParagraph();
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
}

// A document whose own group closed was settled in closeGroup. Otherwise, and always for plain
// text, the last paragraph takes the state of the innermost open group.
void Reader::finish() {
    flushRun();
    if (!closed_)
        settleLastParagraph(group().para);
}

// The last paragraph needs no \par: it takes the paragraph formatting in effect where the
// document ends.
void Reader::settleLastParagraph(const ParaState& para) {
    // When a \par already ended the paragraph, or it has no content, it keeps the format it was
    // given.
    if (blockPending_ || !paragraphContent_)
        return;
    const QTextBlockFormat format = blockFormat(para);
    if (cursor_.blockFormat() != format)
        cursor_.setBlockFormat(format);
}

// Pending bytes are decoded before the state changes, and pending fallback characters do not carry
// into the new group. Past maxDepth a brace is only counted in overflow_, so its text is read with
// the deepest group's state.
void Reader::openGroup() {
    flushBytes();
    skip_ = 0;
    if (groups_.size() >= maxDepth) {
        ++overflow_;
        result_.unbalanced = true;
        return;
    }
    // starred and ownsPicture describe only the group that set them and are not inherited.
    groups_.push_back(groups_.back());
    Group& g = groups_.back();
    g.starred = false;
    g.ownsPicture = false;
    charsChanged_ = true;
}

// Closes the overflowed braces first. A font table's pending name and a picture group's data are
// finished with the closing group's state. Closing the document's own group flushes the run and
// settles the last paragraph before that group's paragraph state is popped.
void Reader::closeGroup() {
    flushBytes();
    skip_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (groups_.size() <= 1) {
        result_.unbalanced = true; // a brace that closes nothing
        return;
    }
    const Group& closing = groups_.back();
    if (closing.destination == Destination::FontTable)
        finishFontName();
    if (closing.ownsPicture)
        finishPicture(closing.chars);
    if (groups_.size() == 2) {
        flushRun();
        settleLastParagraph(closing.para);
    }
    groups_.pop_back();
    charsChanged_ = true;
    if (groups_.size() == 1)
        closed_ = true;
}

// A backslash followed by a non-letter is a control symbol. An escaped \, { or } stays in the byte
// buffer when a multi-byte code page has bytes pending, since it may be the second byte of a
// character.
void Reader::controlWord() {
    ++p_; // the backslash
    if (p_ >= end_) {
        result_.truncated = true;
        return;
    }
    if (!isAsciiLetter(*p_)) {
        const char symbol = *p_++;
        if (symbol == '\'') {
            hexEscape();
            return;
        }
        if (!(symbol == '\\' || symbol == '{' || symbol == '}') || bytes_.isEmpty() || !isMultiByte(bytesCodePage_))
            flushBytes();
        controlSymbol(symbol);
        return;
    }
    flushBytes();
    const char* nameStart = p_;
    while (p_ < end_ && isAsciiLetter(*p_))
        ++p_;
    const std::string_view name(nameStart, p_ - nameStart);
    bool hasValue = false;
    qint64 value = 0;
    bool negative = false;
    // A minus is a sign only when a digit follows, so \li-360 reads as -360 but "\b-x" reads as \b
    // with no value.
    if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
        negative = true;
        ++p_;
    }
    while (p_ < end_ && isDigit(*p_)) {
        hasValue = true;
        // Digits stop adding once the value reaches 1e11, so it cannot overflow qint64; it is then
        // clamped to the int range.
        if (value < 100000000000LL)
            value = value * 10 + (*p_ - '0');
        ++p_;
    }
    // A word cut off by the end of the input is not applied.
    if (p_ >= end_) { // the input was cut inside the word or its number
        result_.truncated = true;
        return;
    }
    // One space after the word only delimits it and is not text.
    if (*p_ == ' ')
        ++p_;
    if (negative)
        value = -value;
    value = std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    keyword(name, hasValue, static_cast<int>(value));
}

// A backslash before CR or LF acts as \par, unless it is taken as a fallback character.
void Reader::controlSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(symbol);
        return;
    case '*':
        group().starred = true;
        return;
    case '\r':
    case '\n':
        if (!skipFallback())
            keyword("par", false, 0);
        return;
    case '~':
        literal(0x00a0);
        return;
    case '-':
        literal(0x00ad);
        return;
    case '_':
        literal(0x2011);
        return;
    default: // \: \| and symbols of no meaning here
        skipFallback();
        return;
    }
}

// \'hh gives one byte of 8-bit text, e.g. \'e9 adds 0xE9 to the buffer. With fewer than two bytes
// left, reading stops as truncated.
void Reader::hexEscape() {
    if (end_ - p_ < 2) {
        result_.truncated = true;
        p_ = end_;
        return;
    }
    const int high = hexValues[static_cast<unsigned char>(p_[0])];
    const int low = hexValues[static_cast<unsigned char>(p_[1])];
    // The apostrophe is already consumed at this point.
    if (high < 0 || low < 0)
        return; // not an escape after all: what follows is read as it stands
    p_ += 2;
    textByte(static_cast<char>(high * 16 + low));
}

bool Reader::skipFallback() {
    if (skip_ == 0)
        return false;
    --skip_;
    return true;
}

// An unknown word skips its group when \* preceded it, and otherwise counts as one fallback
// character. A known word consumed as a fallback character has no effect. A starred group
// continues only for destination words.
void Reader::keyword(std::string_view name, bool hasValue, int value) {
    const auto& table = keywords();
    const auto found = table.find(name);
    Group& g = group();
    if (found == table.end()) {
        if (g.starred)
            setDestination(Destination::Skip);
        skipFallback();
        return;
    }
    const Keyword k = found->second.keyword;
    // \bin reads its data even when it is consumed as a fallback character, so the data is never
    // parsed as RTF.
    if (k == Keyword::Bin) { // its data counts as the one fallback character it stands for
        skipFallback();
        binary(hasValue ? value : 0);
        return;
    }
    if (skipFallback())
        return;
    // A toggle with no value or a non-zero one turns on: \b sets bold and \b0 clears it.
    const bool on = !hasValue || value != 0;
    CharState& chars = g.chars;
    ParaState& para = g.para;
    auto twips = [&] { return std::clamp(value, -maxTwips, maxTwips); };
    const bool inBody = g.destination == Destination::Body;
    if (g.starred) {
        g.starred = false;
        const bool destination = k == Keyword::FontTable || k == Keyword::ColorTable || k == Keyword::Pict ||
                                 k == Keyword::Field || k == Keyword::FieldInstruction || k == Keyword::FieldResult ||
                                 k == Keyword::ShapePicture || k == Keyword::NonShapePicture ||
                                 k == Keyword::ReadAsText || k == Keyword::SkipDestination || k == Keyword::Upr ||
                                 k == Keyword::Ud;
        if (!destination) {
            setDestination(Destination::Skip);
            return;
        }
    }
    switch (k) {
    case Keyword::Rtf:
    case Keyword::Bin:
        break;
    case Keyword::Ansi:
        documentCodePage_ = 1252;
        break;
    case Keyword::Mac:
        documentCodePage_ = 10000;
        break;
    case Keyword::Pc:
        documentCodePage_ = 437;
        break;
    case Keyword::Pca:
        documentCodePage_ = 850;
        break;
    case Keyword::AnsiCodePage:
        if (value > 0)
            documentCodePage_ = value;
        break;
    case Keyword::DefaultFont:
        defaultFont_ = value;
        formats_.clear();
        break;
    case Keyword::UnicodeSkip:
        g.unicodeSkip = std::clamp(value, 0, 16);
        break;
    case Keyword::Unicode: {
        // The parameter is a signed 16-bit number; some writers give larger code points whole.
        const int code = value < 0 ? value + 65536 : value;
        if (code >= 0 && code <= 0xffff) {
            const char16_t unit = static_cast<char16_t>(code);
            deliver(QStringView(&unit, 1));
        } else if (code > 0xffff && code <= 0x10ffff) {
            const char16_t units[2] = {QChar::highSurrogate(char32_t(code)), QChar::lowSurrogate(char32_t(code))};
            deliver(QStringView(units, 2));
        }
        skip_ = g.unicodeSkip;
        break;
    }
    case Keyword::Upr:
        if (g.destination != Destination::Skip) {
            g.inUpr = true;
            g.uprDestination = g.destination;
            g.destination = Destination::Skip;
        }
        break;
    case Keyword::Ud:
        if (g.inUpr)
            g.destination = g.uprDestination;
        break;
    case Keyword::FontTable:
    case Keyword::ColorTable:
    case Keyword::Pict:
    case Keyword::Field:
    case Keyword::FieldInstruction:
    case Keyword::FieldResult:
    case Keyword::ShapePicture:
    case Keyword::NonShapePicture:
    case Keyword::ReadAsText:
    case Keyword::SkipDestination:
        destinationKeyword(k);
        break;
    case Keyword::Bold:
        chars.bold = on;
        break;
    case Keyword::Italic:
        chars.italic = on;
        break;
    case Keyword::Underline:
        chars.underline = static_cast<quint8>(on ? found->second.value : QTextCharFormat::NoUnderline);
        break;
    case Keyword::UnderlineNone:
        chars.underline = QTextCharFormat::NoUnderline;
        break;
    case Keyword::Strike:
        chars.strike = on;
        break;
    case Keyword::Super:
        chars.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Keyword::Sub:
        chars.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Keyword::NoSuperSub:
        chars.vertical = QTextCharFormat::AlignNormal;
        break;
    case Keyword::Plain: {
        const int link = chars.link;
        // \plain resets the character formatting but keeps the hyperlink, so text inside a link
        // stays linked.
        chars = CharState();
        chars.link = link;
        break;
    }
    case Keyword::Font:
        // Inside the font table, \fN starts a new font definition and finishes the previous name.
        // Cached formats are dropped because they may name fonts.
        if (g.destination == Destination::FontTable) {
            finishFontName();
            fontBeingDefined_ = value;
            fonts_[value] = Font();
            formats_.clear();
        } else {
            chars.font = value;
        }
        break;
    case Keyword::FontSize:
        // Half points: \fs24 gives 12 pt in charFormat. Sizes are capped at 3276 half points; 0 or
        // negative leaves the size to the document.
        chars.halfPoints = value > 0 ? std::min(value, 3276) : 0;
        break;
    case Keyword::Color:
        // An index into colors_; negative values become 0, the automatic colour.
        chars.color = std::max(value, 0);
        break;
    case Keyword::Background:
        chars.background = std::max(value, 0);
        break;
    case Keyword::Pard:
        para = ParaState();
        break;
    case Keyword::AlignLeft:
        para.alignment = Qt::AlignLeft;
        break;
    case Keyword::AlignCenter:
        para.alignment = Qt::AlignHCenter;
        break;
    case Keyword::AlignRight:
        para.alignment = Qt::AlignRight;
        break;
    case Keyword::AlignJustify:
        para.alignment = Qt::AlignJustify;
        break;
    case Keyword::LeftIndent:
        para.left = twips();
        break;
    case Keyword::RightIndent:
        para.right = twips();
        break;
    case Keyword::FirstIndent:
        para.firstLine = twips();
        break;
    case Keyword::SpaceBefore:
        para.before = std::max(0, twips());
        break;
    case Keyword::SpaceAfter:
        para.after = std::max(0, twips());
        break;
    case Keyword::Par:
        // Paragraph ends count only in the body; one inside a field instruction or table is
        // ignored.
        if (inBody)
            endParagraph();
        break;
    case Keyword::Line:
        literal(QChar::LineSeparator);
        break;
    case Keyword::Tab:
    // Tables are flattened: cells become tabs, and rows end paragraphs through the Par mapping.
    case Keyword::Cell:
        literal(u'\t');
        break;
    case Keyword::Character:
        literal(static_cast<char16_t>(found->second.value));
        break;
    // Components collect until the ';' that ends the colour-table entry, where finishColor turns
    // them into a colour.
    case Keyword::Red:
        red_ = std::clamp(value, 0, 255);
        colorStarted_ = true;
        break;
    case Keyword::Green:
        green_ = std::clamp(value, 0, 255);
        colorStarted_ = true;
        break;
    case Keyword::Blue:
        blue_ = std::clamp(value, 0, 255);
        colorStarted_ = true;
        break;
    case Keyword::Charset:
        // Applies only to the font being defined; the code page from the charset is used only when
        // \cpg has not already set one.
        if (g.destination == Destination::FontTable && fonts_.contains(fontBeingDefined_)) {
            Font& font = fonts_[fontBeingDefined_];
            font.charset = value;
            if (font.codePage == 0)
                font.codePage = codePageOfCharset(value);
        }
        break;
    case Keyword::CodePage:
        if (g.destination == Destination::FontTable && fonts_.contains(fontBeingDefined_) && value > 0)
            fonts_[fontBeingDefined_].codePage = value;
        break;
    case Keyword::PngBlip:
    case Keyword::JpegBlip:
    case Keyword::OtherBlip:
        break; // the data tells PNG and JPEG apart by their signatures; other kinds are not shown
    case Keyword::PicWidth:
    case Keyword::PicHeight:
        break; // the decoded picture knows its own size
    case Keyword::PicGoalWidth:
        picture_.goalWidth = std::max(value, 0);
        break;
    case Keyword::PicGoalHeight:
        picture_.goalHeight = std::max(value, 0);
        break;
    case Keyword::PicScaleX:
        picture_.scaleX = std::clamp(value, 1, 10000);
        break;
    case Keyword::PicScaleY:
        picture_.scaleY = std::clamp(value, 1, 10000);
        break;
    }
    // Set after every applied keyword, whether or not it touched the character state, so
    // prepareRun compares the state again before the next text.
    charsChanged_ = true;
}

// Nothing reopens inside a skipped group. Pictures are read only in the body and skipped
// elsewhere. A field's index in g.field is inherited by its \fldinst and \fldrslt groups, whose
// text therefore reaches the right Field.
void Reader::destinationKeyword(Keyword keyword) {
    Group& g = group();
    if (g.destination == Destination::Skip)
        return;
    switch (keyword) {
    case Keyword::FontTable:
        setDestination(Destination::FontTable);
        break;
    case Keyword::ColorTable:
        setDestination(Destination::ColorTable);
        // A new colour table replaces any earlier one, and cached formats that used its colours
        // are dropped.
        colors_.clear();
        formats_.clear();
        colorStarted_ = false;
        red_ = green_ = blue_ = 0;
        break;
    case Keyword::Pict:
        if (g.destination == Destination::Body) {
            setDestination(Destination::Picture);
            g.ownsPicture = true;
            picture_ = Picture();
        } else {
            setDestination(Destination::Skip);
        }
        break;
    case Keyword::Field:
        fields_.push_back(Field{QString(), g.destination});
        g.field = static_cast<int>(fields_.size()) - 1;
        break;
    case Keyword::FieldInstruction:
        setDestination(g.field >= 0 ? Destination::FieldInstruction : Destination::Skip);
        break;
    case Keyword::FieldResult:
        if (g.field >= 0) {
            Field& field = fields_[static_cast<std::size_t>(g.field)];
            // The result text goes wherever the field itself stood.
            setDestination(field.outer);
            if (field.outer == Destination::Body) {
                // The link is parsed on the first \fldrslt, so it uses whatever instruction text
                // was read before it; later results reuse the same link.
                if (!field.linkParsed) {
                    field.linkParsed = true;
                    const QString href = hyperlinkOf(field.instruction);
                    if (!href.isEmpty()) {
                        links_.push_back(href);
                        field.link = static_cast<int>(links_.size()) - 1;
                    }
                }
                if (field.link >= 0)
                    g.chars.link = field.link;
            }
        }
        break;
    case Keyword::NonShapePicture:
    case Keyword::SkipDestination:
        setDestination(Destination::Skip);
        break;
    default: // \shppict and the stand-in texts are read where they stand
        break;
    }
}

void Reader::setDestination(Destination destination) {
    flushBytes();
    group().destination = destination;
}

// \binN takes the next N raw bytes, clamped to what remains. They are kept only inside a picture
// and dropped elsewhere.
void Reader::binary(int length) {
    const qsizetype available = end_ - p_;
    const qsizetype size = std::clamp<qsizetype>(length, 0, available);
    if (length > available)
        result_.truncated = true;
    if (group().destination == Destination::Picture)
        picture_.data.append(p_, size);
    p_ += size;
}

// Reads text up to the next backslash, brace or line end, then handles it by destination. In a
// picture, non-hex bytes are ignored and digits pair up across runs. In a colour table each ';'
// ends one entry, so "{\colortbl;\red255\green0\blue0;}" gives an automatic colour at index 0 and
// red at index 1.
void Reader::plainText() {
    const Destination destination = group().destination;
    const char* start = p_;
    while (p_ < end_ && *p_ != '\\' && *p_ != '{' && *p_ != '}' && *p_ != '\r' && *p_ != '\n')
        ++p_;
    const char* stop = p_;
    switch (destination) {
    case Destination::Skip:
        return;
    case Destination::Picture:
        for (const char* c = start; c < stop; ++c) {
            const int v = hexValues[static_cast<unsigned char>(*c)];
            if (v < 0)
                continue;
            if (picture_.nibble < 0) {
                picture_.nibble = v;
            } else {
                picture_.data.append(static_cast<char>(picture_.nibble * 16 + v));
                picture_.nibble = -1;
            }
        }
        return;
    case Destination::ColorTable:
        for (const char* c = start; c < stop; ++c) {
            if (*c == ';')
                finishColor();
        }
        return;
    default:
        break;
    }
    const char* c = start;
    while (c < stop) {
        if (skip_ > 0) {
            // A fallback character: one byte, or in text held as UTF-8 one whole character.
            --skip_;
            // In UTF-8 mode a lead byte of 0xC0 or above takes its continuation bytes with it, so
            // a skipped fallback is one whole character.
            const bool lead = static_cast<unsigned char>(*c) >= 0xc0 && rawTextIsUtf8_;
            ++c;
            while (lead && c < stop && (static_cast<unsigned char>(*c) & 0xc0) == 0x80)
                ++c;
            continue;
        }
        if (destination == Destination::FontTable && *c == ';') {
            flushBytes();
            finishFontName();
            ++c;
            continue;
        }
        // Bytes outside printable ASCII, and any byte while a multi-byte buffer is pending, go
        // through textByte, so a character's bytes stay together. A tab is delivered directly, and
        // other control bytes are dropped.
        if (!isPlainText(*c) || (!bytes_.isEmpty() && isMultiByte(bytesCodePage_))) {
            if (*c == '\t') {
                flushBytes();
                deliver(u"\t");
            } else if (static_cast<unsigned char>(*c) >= 0x20) {
                textByte(*c, true);
            } // other control bytes are noise
            ++c;
            continue;
        }
        // A printable ASCII run reads the same in every code page, so it is appended directly
        // without decoding. It needs no checking because it holds no control or reserved
        // characters.
        const char* run = c;
        while (c < stop && isPlainText(*c) && !(destination == Destination::FontTable && *c == ';'))
            ++c;
        flushBytes();
        const QLatin1StringView ascii(run, c - run);
        if (destination == Destination::Body) {
            prepareRun();
            run_.append(ascii);
        } else if (destination == Destination::FieldInstruction && group().field >= 0) {
            fields_[static_cast<std::size_t>(group().field)].instruction.append(ascii);
        } else if (destination == Destination::FontTable) {
            fontName_.append(ascii);
        }
    }
}

// A character that a control word or symbol stands for.
void Reader::literal(char16_t character) {
    if (skipFallback())
        return;
    deliver(QStringView(&character, 1));
}

// One byte of 8-bit text, decoded with its neighbours in the code page of the text's font.
void Reader::textByte(char byte, bool raw) {
    if (skipFallback())
        return;
    const Destination destination = group().destination;
    if (destination != Destination::Body && destination != Destination::FieldInstruction &&
        destination != Destination::FontTable)
        return;
    // Raw high bytes in UTF-8 mode are tagged 65001, which the buffer then decodes as UTF-8
    // instead of the font's code page.
    const int page = raw && rawTextIsUtf8_ && static_cast<unsigned char>(byte) >= 0x80 ? 65001 : codePage();
    if (!bytes_.isEmpty() && page != bytesCodePage_)
        flushBytes();
    bytesCodePage_ = page;
    bytes_.append(byte);
}

// In the font table the font being defined picks the code page. Elsewhere the group's font does,
// or the default font when none is set. The document's code page applies when that font is unknown
// or has none.
int Reader::codePage() const {
    const Group& g = groups_.back();
    int number = -1;
    if (g.destination == Destination::FontTable)
        number = fontBeingDefined_;
    else
        number = g.chars.font >= 0 ? g.chars.font : defaultFont_;
    const auto font = fonts_.constFind(number);
    if (font != fonts_.constEnd() && font->codePage > 0)
        return font->codePage;
    return documentCodePage_;
}

// The whole buffer is decoded at once, so a character whose bytes came from separate escapes such
// as \'xx\'yy decodes as one.
void Reader::flushBytes() {
    if (bytes_.isEmpty())
        return;
    const QString text = decoder_.decode(bytesCodePage_, bytes_);
    bytes_.clear();
    deliver(text);
}

// Routes decoded text by the current destination; text for any other destination is dropped.
void Reader::deliver(QStringView text) {
    Group& g = group();
    switch (g.destination) {
    case Destination::Body:
        bodyTextChecked(text);
        break;
    case Destination::FieldInstruction:
        if (g.field >= 0)
            fields_[static_cast<std::size_t>(g.field)].instruction.append(text);
        break;
    case Destination::FontTable:
        fontName_.append(text);
        break;
    default:
        break;
    }
}

// Body text from escapes, code pages or plain text: characters the document would take for
// structure (paragraph and frame marks, object marks) or that no text holds are left out, a
// paragraph separator ends the paragraph.
void Reader::bodyTextChecked(QStringView text) {
    // Each character that ends a stretch of text is left out, and a paragraph separator also ends
    // the paragraph.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool control = c < 0x20 && c != u'\t';
        const bool reserved = (c >= 0xfdd0 && c <= 0xfdef) || c == 0xfffc || c == 0xfffe || c == 0xffff;
        if (!control && !reserved && c != QChar::ParagraphSeparator)
            continue;
        bodyText(text.mid(start, i - start));
        if (c == QChar::ParagraphSeparator)
            endParagraph();
        start = i + 1;
    }
    bodyText(text.mid(start));
}

void Reader::bodyText(QStringView text) {
    if (text.isEmpty())
        return;
    prepareRun();
    run_.append(text);
}

// Before body text: its paragraph is started and the run waiting to be inserted has the text's
// formatting.
void Reader::prepareRun() {
    // The state is compared only after a keyword or brace set charsChanged_. Text with new
    // formatting first flushes the run that has the old formatting.
    startBlockIfNeeded();
    paragraphContent_ = true;
    if (!charsChanged_)
        return;
    charsChanged_ = false;
    if (group().chars != runChars_) {
        flushRun();
        runChars_ = group().chars;
    }
}

// A new block is inserted only when content follows a \par, so a final \par leaves no empty last
// paragraph; the block takes the current group's formatting.
void Reader::startBlockIfNeeded() {
    if (!blockPending_)
        return;
    flushRun();
    blockPending_ = false;
    cursor_.insertBlock(blockFormat(group().para), charFormat(group().chars));
}

void Reader::flushRun() {
    if (run_.isEmpty())
        return;
    cursor_.insertText(run_, charFormat(runChars_));
    run_.clear();
}

// The document starts with one block, so the first paragraph fills it. A second \par in a row ends
// an empty paragraph, which is inserted at once. Otherwise the current block gets the paragraph
// format, and an empty one also gets the current character format.
void Reader::endParagraph() {
    flushBytes();
    flushRun();
    const Group& g = group();
    if (blockPending_) { // the paragraph that this \par ends is empty
        cursor_.insertBlock(blockFormat(g.para), charFormat(g.chars));
    } else {
        const QTextBlockFormat format = blockFormat(g.para);
        if (cursor_.blockFormat() != format)
            cursor_.setBlockFormat(format);
        if (!paragraphContent_)
            cursor_.setBlockCharFormat(charFormat(g.chars));
    }
    blockPending_ = true;
    paragraphContent_ = false;
}

// Formats are cached per CharState; the cache is cleared whenever fonts, colours or the default
// font change. Only properties that differ from the defaults are set. A colour index of 0 or one
// beyond the table sets no colour.
QTextCharFormat Reader::charFormat(const CharState& state) {
    const auto cached = formats_.find(state);
    if (cached != formats_.end())
        return cached->second;
    QTextCharFormat format;
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(state.underline));
    if (state.strike)
        format.setFontStrikeOut(true);
    if (state.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(static_cast<QTextCharFormat::VerticalAlignment>(state.vertical));
    const auto font = fonts_.constFind(state.font >= 0 ? state.font : defaultFont_);
    if (font != fonts_.constEnd()) {
        if (!font->name.isEmpty())
            format.setFontFamilies(QStringList{font->name});
        if (font->charset != 0 && font->charset != 1)
            format.setProperty(RtfCharsetProperty, font->charset);
    }
    if (state.halfPoints > 0)
        format.setFontPointSize(state.halfPoints / 2.0);
    auto color = [this](int index) {
        return index > 0 && static_cast<std::size_t>(index) < colors_.size() ? colors_[static_cast<std::size_t>(index)]
                                                                             : QColor();
    };
    if (const QColor c = color(state.color); c.isValid())
        format.setForeground(c);
    if (const QColor c = color(state.background); c.isValid())
        format.setBackground(c);
    if (state.link >= 0) {
        format.setAnchor(true);
        format.setAnchorHref(links_[static_cast<std::size_t>(state.link)]);
    }
    formats_.emplace(state, format);
    return format;
}

// Zero measures are left unset; the rest become pixels, e.g. \fi-360 gives a first-line indent of
// -24.
QTextBlockFormat Reader::blockFormat(const ParaState& state) const {
    QTextBlockFormat format;
    if (state.alignment)
        format.setAlignment(state.alignment);
    if (state.left)
        format.setLeftMargin(state.left / twipsPerPixel);
    if (state.right)
        format.setRightMargin(state.right / twipsPerPixel);
    if (state.firstLine)
        format.setTextIndent(state.firstLine / twipsPerPixel);
    if (state.before)
        format.setTopMargin(state.before / twipsPerPixel);
    if (state.after)
        format.setBottomMargin(state.after / twipsPerPixel);
    return format;
}

// Runs at a ';', at the next \f and when the font table closes. Only the first name given to a
// font is kept, and the collected text is always cleared.
void Reader::finishFontName() {
    if (fontBeingDefined_ >= 0 && fonts_.contains(fontBeingDefined_)) {
        Font& font = fonts_[fontBeingDefined_];
        if (font.name.isEmpty()) {
            // Control characters and object marks cannot be part of a name that is written back.
            fontName_.removeIf([](QChar c) { return c.unicode() < 0x20 || c == QChar::ObjectReplacementCharacter; });
            font.name = fontName_.trimmed();
            formats_.clear();
        }
    }
    fontName_.clear();
    fontBeingDefined_ = -1;
}

// An entry without any \red, \green or \blue becomes an invalid colour, which stands for the
// automatic one.
void Reader::finishColor() {
    colors_.push_back(colorStarted_ ? QColor(red_, green_, blue_) : QColor());
    colorStarted_ = false;
    red_ = green_ = blue_ = 0;
    formats_.clear();
}

// The data is moved out and picture_ reset for the next \pict. Data that is not PNG or JPEG, or
// cannot be decoded, is only counted in skippedPictures.
void Reader::finishPicture(const CharState& chars) {
    Picture picture = std::move(picture_);
    picture_ = Picture();
    if (!pictureFormatOf(picture.data)) {
        ++result_.skippedPictures;
        return;
    }
    QSize natural;
    const QString name = addPicture(document_, picture.data, &natural);
    if (name.isEmpty()) {
        ++result_.skippedPictures;
        return;
    }
    // Goal sizes are twips, scales percent: \picwgoal1500 with \picscalex50 gives 1500 / 15 * 50 /
    // 100 = 50 pixels.
    const qreal width =
        (picture.goalWidth > 0 ? picture.goalWidth / twipsPerPixel : natural.width()) * picture.scaleX / 100.0;
    const qreal height =
        (picture.goalHeight > 0 ? picture.goalHeight / twipsPerPixel : natural.height()) * picture.scaleY / 100.0;
    QTextImageFormat format;
    format.merge(charFormat(chars));
    format.setName(name);
    // An explicit size is set only when it differs from the natural size by half a pixel or more.
    if (std::abs(width - natural.width()) >= 0.5 || std::abs(height - natural.height()) >= 0.5) {
        format.setWidth(std::clamp(width, 1.0, maxPicturePixels));
        format.setHeight(std::clamp(height, 1.0, maxPicturePixels));
    }
    startBlockIfNeeded();
    flushRun();
    cursor_.insertImage(format);
    paragraphContent_ = true;
}

} // namespace

// Byte input: raw high bytes are code-page text and the plain-text fallback is tried as UTF-8
// first.
RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document) { return Reader(document, false).read(rtf); }

// String input is converted to UTF-8, so raw high bytes and plain text are read as UTF-8.
RtfReadResult readRtf(QStringView rtf, QTextDocument& document) { return Reader(document, true).read(rtf.toUtf8()); }

} // namespace inkhaven::ideas
