// Bodies written by other programs, by hand here: what they say is read, what they hide or what
// cannot be shown is left out without losing the text around it.
#include "ideas/pictures.h"
#include "ideas/plaintext.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <functional>

using namespace inkhaven::ideas;

namespace {

// The format of the first character of the first occurrence of `text`.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    // Takes the format one character past the start, because a cursor's charFormat is that of the
    // character before its position; text that is not found gives an empty format, which then
    // fails the checks.
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return QTextCharFormat();
    // The cursor is only read from, but QTextCursor needs a non-const document.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QTextBlockFormat blockOf(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    // The block format of the paragraph holding the first occurrence, or a default block format
    // when the text is not there.
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

// Builds a small solid PNG and returns it as hex, the form a \pict group carries; the cases embed
// it and compare the stored bytes against it.
QByteArray pngHex() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setDotsPerMeterX(3780); // the same bytes whether or not the application is up yet
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex();
}

// The format of the object at a position, read one step further on for the same reason as in
// formatOf; converted to an image format, which is invalid if no picture is there.
QTextImageFormat imageAt(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().toImageFormat();
}

// One body from elsewhere: its bytes, the plain text it must read as, whether the result must be
// whole, and optional further checks.
struct ForeignCase {
    const char* name;
    QByteArray rtf;
    QString text; // the plain text read
    // The expected value of RtfReadResult::whole().
    bool whole;
    // Runs after the text and whole checks; left null for cases that need nothing more.
    std::function<void(const QTextDocument&, const RtfReadResult&)> check = nullptr;
};

// Googletest prints the parameter by its name instead of dumping its bytes.
void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }

class ForeignRtf : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignRtf, ReadsWhatItSays) {
    const ForeignCase& c = GetParam();
    QTextDocument document;
    // The byte overload of readRtf; bodies that are not RTF go through it too, as the plain text
    // cases show.
    const RtfReadResult result = readRtf(c.rtf, document);
    // Compared as std::string so that a failing case prints readable UTF-8.
    EXPECT_EQ(plainText(document).toStdString(), c.text.toStdString());
    EXPECT_EQ(result.whole(), c.whole);
    if (c.check)
        c.check(document, result);
}

const ForeignCase foreignCases[] = {
    {"FontAndColourTablesNestedGroups",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2 Times New Roman;}{\\f1\\fswiss{\\*\\panose 020b0604}Arial;}"
     "{\\f2 Courier New}}\r\n{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
     "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret title}{\\author Someone}}"
     "\\pard\\qc\\f1\\fs28 Title\\par\r\n\\pard\\plain {\\b bold {\\i both} bold }\\cf1 red\\cf0  plain "
     "{\\f2\\cb2 mono} \\highlight2 lit\\par}",
     QStringLiteral("Title\nbold both bold red plain mono lit"), true,
     [](const QTextDocument& d, const RtfReadResult& r) {
         // The body started as RTF, not as plain text.
         EXPECT_TRUE(r.rtf);
         // Only the horizontal bits are compared, since the alignment can carry vertical flags as
         // well.
         EXPECT_EQ(blockOf(d, QStringLiteral("Title")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
         EXPECT_EQ(formatOf(d, QStringLiteral("Title")).fontFamilies().toStringList(), QStringList{"Arial"});
         // \fs counts half points, so \fs28 is 14 points.
         EXPECT_EQ(formatOf(d, QStringLiteral("Title")).fontPointSize(), 14);
         // \pard\plain resets the character format, so the title's \f1 is gone and the default
         // font number from \deff0 applies.
         EXPECT_EQ(formatOf(d, QStringLiteral("bold both")).fontFamilies().toStringList(),
                   QStringList{"Times New Roman"})
             << "\\deff0 after \\plain";
         EXPECT_EQ(formatOf(d, QStringLiteral("bold both")).fontWeight(), QFont::Bold);
         EXPECT_FALSE(formatOf(d, QStringLiteral("bold both")).fontItalic());
         // Italic holds only inside the nested group, while the outer group's bold stays.
         EXPECT_TRUE(formatOf(d, QStringLiteral("both")).fontItalic());
         EXPECT_EQ(formatOf(d, QStringLiteral("bold red")).fontWeight(), QFont::Bold) << "the group's end restores";
         EXPECT_EQ(formatOf(d, QStringLiteral("red")).fontWeight(), QFont::Normal) << "the inner group closed";
         // \cf1 picks the first real colour entry; entry 0 is the empty one before the table's
         // first semicolon.
         EXPECT_EQ(formatOf(d, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
         EXPECT_EQ(formatOf(d, QStringLiteral("plain")).foreground().style(), Qt::NoBrush) << "\\cf0 is automatic";
         EXPECT_EQ(formatOf(d, QStringLiteral("mono")).fontFamilies().toStringList(), QStringList{"Courier New"});
         // \cb and \highlight both index the colour table and both become the background.
         EXPECT_EQ(formatOf(d, QStringLiteral("mono")).background().color(), QColor(0, 0, 255));
         EXPECT_EQ(formatOf(d, QStringLiteral("lit")).background().color(), QColor(0, 0, 255));
     }},
    {"UnicodeEscapes",
     "{\\rtf1\\ansi\\uc1 \\u1055?\\u1088?\\u-3913?x {\\uc2\\u1080\\'e8\\'e8}\\u1074? "
     "\\u-10179?\\u-8704?{\\uc0\\u33}\\u8364\\'80!}",
     QStringLiteral("Пр\uf0b7x ив 😀!€!"), true},
    {"CodePage1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'93quoted\\'94 \\'E9}",
     QStringLiteral("café € “quoted” é"), true},
    {"CodePage1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0!}",
     QStringLiteral("Привет, мир!"), true},
    {"FontCharsetSelectsTheCodePage",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}"
     "{\\f2\\fcharset238 Arial CE;}{\\f3\\fcharset128 MS Mincho;}{\\f4\\fcharset161 Arial Greek;}}"
     "\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f2 \\'9f\\'e1 \\f3 \\'93\\'fa\\'96\\'7b\\f0  \\'e9 \\f4\\'e1}",
     QStringLiteral("Привет źá 日本 é α"), true,
     [](const QTextDocument& d, const RtfReadResult&) {
         // \fcharset204 on \f1 selects the code page for that font's \' bytes and is kept on the
         // format; \f0 has no \fcharset, so the document's \ansicpg1252 applies and no property is
         // set.
         EXPECT_EQ(formatOf(d, QStringLiteral("Привет")).intProperty(RtfCharsetProperty), 204);
         EXPECT_FALSE(formatOf(d, QStringLiteral("é")).hasProperty(RtfCharsetProperty));
     }},
    {"FontNameInItsCodePage", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}",
     QStringLiteral("x"), true,
     [](const QTextDocument& d, const RtfReadResult&) {
         // The font's name in the font table is itself decoded in that font's code page.
         EXPECT_EQ(formatOf(d, QStringLiteral("x")).fontFamilies().toStringList(), QStringList{"Ариал"});
     }},
    {"UnknownWordsAndDestinations",
     "{\\rtf1\\ansi\\deflang1033\\viewkind4\\nouicompat{\\*\\generator Msftedit 5.41;}{\\*\\unknown {nested} secret}"
     "\\foo123 bar {\\*\\bkmkstart here}\\sl276\\slmult1 baz{\\header header text}{\\footer footer text}"
     "{\\*\\shpinst{\\sp{\\sn x}{\\sv hidden}}} end\\par}",
     QStringLiteral("bar baz end"), true},
    {"SpecialCharacters",
     "{\\rtf1 a\\tab b\\line c\\~d\\-e\\_f\\emdash\\endash\\bullet\\lquote x\\rquote\\ldblquote y\\rdblquote "
     "\\{\\}\\\\}",
     QStringLiteral("a\tb\nc d\u00ade\u2011f—–•‘x’“y”{}\\"), true},
    {"ParagraphsEndWithPar", "{\\rtf1 one\\par two\\par\\par three\\par\n}", QStringLiteral("one\ntwo\n\nthree"), true,
     [](const QTextDocument& d, const RtfReadResult&) { EXPECT_EQ(d.blockCount(), 4); }},
    {"LastParagraphWithoutPar", "{\\rtf1\\pard\\qr one\\par\\pard\\qj two}", QStringLiteral("one\ntwo"), true,
     [](const QTextDocument& d, const RtfReadResult&) {
         // The last paragraph needs no closing \par, and each \pard resets the alignment for its
         // own paragraph.
         EXPECT_EQ(blockOf(d, QStringLiteral("one")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
         EXPECT_EQ(blockOf(d, QStringLiteral("two")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
     }},
    {"TablesAsTabbedLines", "{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row\\pard after\\par}",
     QStringLiteral("A\tB\t\nafter"), true},
    {"ListStandIns",
     "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u-3913 ?;}}}}"
     "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}item\\par}",
     QStringLiteral("·\titem"), true},
    {"Hyperlinks",
     "{\\rtf1{\\colortbl;\\red5\\green99\\blue193;}see {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a?b=1\"}}"
     "{\\fldrslt{\\ul\\cf1 the site}}} and {\\field{\\*\\fldinst HYPERLINK \\\\l \"chapter2\" \\\\o \"tip\"}"
     "{\\fldrslt chapter}} and {\\field{\\*\\fldinst{ PAGE }}{\\fldrslt 7}} done}",
     QStringLiteral("see the site and chapter and 7 done"), true,
     [](const QTextDocument& d, const RtfReadResult&) {
         // Only HYPERLINK fields become anchors, laid over the text of their \fldrslt, which keeps
         // its own formatting such as \cf1.
         const QTextCharFormat site = formatOf(d, QStringLiteral("the site"));
         EXPECT_TRUE(site.isAnchor());
         EXPECT_EQ(site.anchorHref(), QStringLiteral("http://example.com/a?b=1"));
         EXPECT_EQ(site.foreground().color(), QColor(5, 99, 193));
         // The \l switch names a place inside the document and is read as an href starting with #;
         // the \o tip is not shown.
         EXPECT_EQ(formatOf(d, QStringLiteral("chapter")).anchorHref(), QStringLiteral("#chapter2"));
         EXPECT_FALSE(formatOf(d, QStringLiteral("7")).isAnchor()) << "other fields show their result only";
         EXPECT_FALSE(formatOf(d, QStringLiteral(" done")).isAnchor());
     }},
    {"WordPictureWithMetafileStandIn",
     "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv x}}}\\picscalex50\\picscaley50\\piccropl0"
     "\\pngblip\\picw6\\pich4\\picwgoal720\\pichgoal480{\\*\\blipuid 0123}\n" +
         pngHex() + "}}{\\nonshppict{\\pict\\wmetafile8\\picw6\\pich4 0100090000}}b}",
     QStringLiteral("ab"), true,
     [](const QTextDocument& d, const RtfReadResult& r) {
         // Only the \shppict picture is used; the \nonshppict alternative is skipped and not
         // counted.
         EXPECT_EQ(r.skippedPictures, 0) << "the metafile only stands in for the PNG";
         // Position 1, because the picture sits right after "a".
         const QTextImageFormat image = imageAt(d, 1);
         EXPECT_TRUE(image.isValid());
         EXPECT_EQ(image.width(), 24); // 720 twips are 48 pixels, scaled by half
         EXPECT_EQ(image.height(), 16);
         // The picture's bytes are kept as given, not encoded again.
         const auto stored = encodedPicture(d, imageAt(d, 1).name());
         ASSERT_TRUE(stored);
         EXPECT_EQ(stored->bytes.toHex().toStdString(), pngHex().toStdString());
     }},
    {"BinaryPictureData",
     "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(QByteArray::fromHex(pngHex()).size()) + " " +
         QByteArray::fromHex(pngHex()) + "}x}",
     QStringLiteral("x"), true,
     [](const QTextDocument& d, const RtfReadResult&) { EXPECT_TRUE(encodedPicture(d, imageAt(d, 0).name())); }},
    {"MetafileOnlyPictureIsReported", "{\\rtf1 before{\\pict\\wmetafile8\\picw100\\pich100 0100090000037a}after}",
     QStringLiteral("beforeafter"), false,
     [](const QTextDocument&, const RtfReadResult& r) { EXPECT_EQ(r.skippedPictures, 1); }},
    {"BrokenPngIsReported", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}", QStringLiteral("ab"), false,
     [](const QTextDocument&, const RtfReadResult& r) { EXPECT_EQ(r.skippedPictures, 1); }},
    {"UnicodeAlternative", "{\\rtf1{\\upr{\\f1 ansi text}{\\*\\ud{\\u1055?\\u1088?}}} end}", QStringLiteral("Пр end"),
     true},
    {"TruncatedInsideGroups", "{\\rtf1\\ansi Hello {\\b wor", QStringLiteral("Hello wor"), false,
     [](const QTextDocument& d, const RtfReadResult& r) {
         // Formats still open at the cut apply to the text read so far.
         EXPECT_TRUE(r.truncated);
         EXPECT_EQ(formatOf(d, QStringLiteral("wor")).fontWeight(), QFont::Bold);
     }},
    {"TruncatedInsideEscapes", "{\\rtf1 caf\\'e", QStringLiteral("caf"), false},
    {"TruncatedInsideAUnicodeEscape", "{\\rtf1 ab\\u105", QStringLiteral("ab"), false},
    {"TruncatedInsideAPicture", "{\\rtf1 a{\\pict\\pngblip 89504e47", QStringLiteral("a"), false},
    {"ClosedTooOften", "{\\rtf1 a}}b} c", QStringLiteral("ab c"), false,
     [](const QTextDocument&, const RtfReadResult& r) { EXPECT_TRUE(r.unbalanced); }},
    {"TrailingNulsAndBlanksAfterTheEnd", QByteArray("{\\rtf1 a}\r\n\0\0", 13), QStringLiteral("a"), true},
    {"RawBytesInTheDocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", QStringLiteral("При"), true},
    {"PlainTextIsReadAsLines", "first line\r\nsecond\rthird\nüber", QStringLiteral("first line\nsecond\nthird\nüber"),
     true, [](const QTextDocument&, const RtfReadResult& r) { EXPECT_FALSE(r.rtf); }},
    {"PlainTextIn1252", "caf\xe9", QStringLiteral("café"), true},
    {"EmptyBody", "", QString(), true,
     [](const QTextDocument& d, const RtfReadResult& r) {
         // An empty body is read as plain text with nothing in it, and the result is still whole.
         EXPECT_FALSE(r.rtf);
         EXPECT_TRUE(d.isEmpty());
     }},
    {"CharactersTheDocumentReservesAreLeftOut", "{\\rtf1 a\\u65532?b\\u64976?c\\u1?d\\u8233?e\\u-4?f}",
     QStringLiteral("abcd\nef"), true},
    {"HugeAndNegativeNumbers", "{\\rtf1\\fs99999999999999\\li-99999999999 x\\u99999999999?y\\'zz{\\uc99999\\u66?abc}}",
     QStringLiteral("xyzzB"), true},
};

// Test names come from the case names, which is why each of those is a single identifier.
INSTANTIATE_TEST_SUITE_P(Bodies, ForeignRtf, ::testing::ValuesIn(foreignCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A body held as text (the database column) may carry characters outside ASCII unescaped:
// they are themselves, while \'hh escapes are still bytes of the code page.
TEST(RtfFromText, UnescapedCharactersAreThemselves) {
    QTextDocument document;
    const RtfReadResult result =
        readRtf(QStringView(u"{\\rtf1\\ansi\\ansicpg1251 Grüße Привет \\'cf\\u1088ñ ok}"), document);
    EXPECT_TRUE(result.whole());
    EXPECT_EQ(plainText(document), QStringLiteral("Grüße Привет Пр ok"));
}

// Reading replaces what the document held, pictures included, and leaves no undo step behind.
TEST(RtfRead, ReplacesTheDocument) {
    QTextDocument document;
    // setPlainText leaves no undo step, but the cursor's insertText after it adds one, so undo is
    // available before reading.
    document.setPlainText(QStringLiteral("old text"));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("typed"));
    readRtf(QByteArray("{\\rtf1 new}"), document);
    EXPECT_EQ(plainText(document), QStringLiteral("new"));
    // Reading clears the undo stack without switching undo off.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

} // namespace
