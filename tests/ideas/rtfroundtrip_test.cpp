// Every format the idea editor's toolbar makes survives being written as RTF and read back.
#include "documentlook.h"

#include "ideas/pictures.h"
#include "ideas/plaintext.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace inkhaven::ideas;
using inkhaven::ideas::testing::documentLook;

namespace {

// Draws an opaque ellipse with a half-transparent square over it, so the picture has both solid
// and partly transparent pixels, and storage that loses detail or alpha would show.
QImage samplePicture(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(0, 0, width, height);
    painter.setBrush(QColor(30, 90, 200, 128));
    painter.drawRect(width / 4, height / 4, width / 2, height / 2);
    return image;
}

// Encodes the image into memory in the named Qt image format; these bytes are what insertPicture
// and the byte comparisons below take.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Builds a character format by letting the lambda set only the properties under test, leaving
// every other property unset.
QTextCharFormat with(const std::function<void(QTextCharFormat&)>& set) {
    QTextCharFormat format;
    set(format);
    return format;
}

QTextBlockFormat aligned(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    return format;
}

// Writes "before ", the text in the format, " after" as one paragraph.
void formattedWord(QTextCursor& cursor, const QTextCharFormat& format, const QString& text = QStringLiteral("word")) {
    // The plain words on either side make a format that leaks past its run, or starts too early,
    // show up in the look.
    cursor.insertText(QStringLiteral("before "));
    cursor.insertText(text, format);
    // An explicit empty format keeps " after" from taking on the format of the word just before
    // it.
    cursor.insertText(QStringLiteral(" after"), QTextCharFormat());
}

// One parameter: a name for the test and a builder that writes the document through a cursor.
struct RoundTripCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
};

// Lets googletest print a failing parameter by its name.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// A format that the writer leaves out or the reader misreads shows as a difference in the look.
TEST_P(RoundTrip, KeepsWhatTheAuthorSees) {
    QTextDocument original;
    QTextCursor cursor(&original);
    GetParam().build(cursor);

    // toRtf gives the body as a QString; every character must be below 0x80, so the writer has to
    // escape anything outside ASCII.
    const QString rtf = toRtf(original);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "the stored body is ASCII";
    QTextDocument copy;
    // Read back from that same QString, the form the database column holds.
    const RtfReadResult read = readRtf(rtf, copy);

    EXPECT_TRUE(read.rtf);
    EXPECT_TRUE(read.whole());
    // On failure, the first 3000 characters of the body are printed to show what the writer
    // produced.
    EXPECT_EQ(documentLook(copy).toStdString(), documentLook(original).toStdString()) << rtf.left(3000).toStdString();
    // Writing the copy again must give the identical string, so reading keeps everything the
    // writer emits and the writer's output is stable.
    EXPECT_EQ(toRtf(copy), rtf) << "writing what was read gives the same body";
    // Reading must not leave the document marked as modified.
    EXPECT_FALSE(copy.isModified());
}

// Each case builds one document; the case names become test names.
const RoundTripCase roundTripCases[] = {
    {"Bold", [](QTextCursor& c) { formattedWord(c, with([](auto& f) { f.setFontWeight(QFont::Bold); })); }},
    {"Italic", [](QTextCursor& c) { formattedWord(c, with([](auto& f) { f.setFontItalic(true); })); }},
    {"Underline", [](QTextCursor& c) { formattedWord(c, with([](auto& f) { f.setFontUnderline(true); })); }},
    {"WavyUnderline",
     [](QTextCursor& c) {
         // A style beyond plain on/off underline, which must come back as the wave style and not
         // as a plain underline.
         formattedWord(c, with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }));
     }},
    {"StrikeSuperSub",
     [](QTextCursor& c) {
         formattedWord(c, with([](auto& f) { f.setFontStrikeOut(true); }));
         // The superscript x and subscript 2 follow the struck word directly, so three different
         // formats sit side by side with no separator.
         c.insertText(QStringLiteral("x"),
                      with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
         c.insertText(QStringLiteral("2"),
                      with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
     }},
    {"AllStylesTogether",
     [](QTextCursor& c) {
         formattedWord(c, with([](auto& f) {
                           f.setFontWeight(QFont::Bold);
                           f.setFontItalic(true);
                           f.setFontUnderline(true);
                       }));
     }},
    {"Alignments",
     [](QTextCursor& c) {
         // setBlockFormat applies to the block that already exists; each insertBlock starts a new
         // paragraph with its own alignment, covering four horizontal alignments.
         c.setBlockFormat(aligned(Qt::AlignHCenter));
         c.insertText(QStringLiteral("centred"));
         c.insertBlock(aligned(Qt::AlignRight));
         c.insertText(QStringLiteral("right"));
         c.insertBlock(aligned(Qt::AlignJustify));
         c.insertText(QStringLiteral("justified"));
         c.insertBlock(aligned(Qt::AlignLeft));
         c.insertText(QStringLiteral("left"));
     }},
    {"IndentsAndSpacing",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         format.setLeftMargin(40);
         format.setRightMargin(20);
         // A negative first-line indent with a positive left margin makes a hanging indent; the
         // margins and the spacing above and below must all come back as given.
         format.setTextIndent(-12);
         format.setTopMargin(6);
         format.setBottomMargin(8);
         c.setBlockFormat(format);
         c.insertText(QStringLiteral("hanging"));
     }},
    {"FontNameAndSize",
     [](QTextCursor& c) {
         formattedWord(c, with([](auto& f) {
                           f.setFontFamilies(QStringList{QStringLiteral("DejaVu Serif")});
                           f.setFontPointSize(17);
                       }));
         // 10.5 points is a half-point size, the finest step RTF's \fs can express, so it must
         // come back without rounding.
         c.insertText(QStringLiteral(" half"), with([](auto& f) { f.setFontPointSize(10.5); }));
         // A family name with a semicolon, braces and a non-ASCII letter, characters that must be
         // escaped inside a font table entry.
         c.insertText(QStringLiteral(" odd;{name}"),
                      with([](auto& f) { f.setFontFamilies(QStringList{QStringLiteral("Odd;{Näme}")}); }));
     }},
    {"CharacterSet",
     [](QTextCursor& c) {
         formattedWord(c, with([](auto& f) {
                           f.setFontFamilies(QStringList{QStringLiteral("Arial Cyr")});
                           // The character set number is kept as a custom property and must be
                           // written and read back together with the Cyrillic text.
                           f.setProperty(RtfCharsetProperty, 204);
                       }),
                       QStringLiteral("Привет"));
     }},
    {"TextAndBackgroundColours",
     [](QTextCursor& c) {
         formattedWord(c, with([](auto& f) { f.setForeground(QColor(200, 10, 30)); }));
         c.insertText(QStringLiteral(" marked"), with([](auto& f) { f.setBackground(QColor(250, 240, 20)); }));
         c.insertText(QStringLiteral(" both"), with([](auto& f) {
                          f.setForeground(QColor(200, 10, 30));
                          // A black background is a real colour, distinct from having no
                          // background, and must come back as black.
                          f.setBackground(QColor(0, 0, 0));
                      }));
     }},
    {"ParagraphsLineBreaksTabs",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("first\tcolumn"));
         c.insertBlock();
         c.insertBlock(); // an empty paragraph between
         // A line separator is a line break inside one paragraph, distinct from starting a new
         // paragraph.
         c.insertText(QStringLiteral("line one") + QChar(QChar::LineSeparator) + QStringLiteral("line two"));
         c.insertBlock(QTextBlockFormat(), with([](auto& f) { f.setBackground(QColor(0, 200, 0)); })); // empty, marked
         c.insertBlock(QTextBlockFormat(), with([](auto& f) { f.setFontPointSize(30); })); // empty, tall, last
     }},
    {"EmptyDocument", [](QTextCursor&) {}},
    {"TextOutsideAscii",
     [](QTextCursor& c) {
         // Several scripts, a character outside the Basic Multilingual Plane, the braces and
         // backslash that RTF reserves, no-break and hyphen characters, and a literal question
         // mark that must not be taken for an escape's fallback.
         c.insertText(QStringLiteral("Grüße, Привет, Žluťoučký, 日本語, ελληνικά, 😀, "
                                     "{braces} \\backslash\\ \u00a0no-break\u00adsoft\u2011hard ?"));
     }},
    {"Link",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("see "));
         QTextCharFormat link;
         link.setAnchor(true);
         // The address holds quotes, a backslash, an ampersand, a fragment and a non-ASCII letter,
         // all of which must survive inside the field instruction.
         link.setAnchorHref(QStringLiteral("https://example.com/a?b=1&c=\"q\"\\x#é"));
         link.setForeground(QColor(0, 0, 255));
         link.setFontUnderline(true);
         c.insertText(QStringLiteral("the "), link);
         // The second run shares the link but adds bold, so one link spans two character formats.
         link.setFontWeight(QFont::Bold);
         c.insertText(QStringLiteral("site"), link);
         c.insertText(QStringLiteral(" now"), QTextCharFormat());
     }},
    {"TwoLinksSideBySide",
     [](QTextCursor& c) {
         QTextCharFormat link;
         link.setAnchor(true);
         link.setAnchorHref(QStringLiteral("https://one.example"));
         c.insertText(QStringLiteral("one"), link);
         // Adjacent runs with different addresses must stay two links rather than merge into one.
         link.setAnchorHref(QStringLiteral("https://two.example"));
         c.insertText(QStringLiteral("two"), link);
     }},
    {"PngPictureAtItsOwnSize",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("before "));
         // insertPicture reports failure through its return value, so the assertion stops the
         // build; the picture is given no explicit size.
         ASSERT_TRUE(insertPicture(c, encoded(samplePicture(40, 30), "PNG")));
         c.insertText(QStringLiteral(" after"));
     }},
    {"ScaledPictureTwiceInALink",
     [](QTextCursor& c) {
         QTextDocument* document = c.document();
         // addPicture stores the bytes once under a name, and both images below refer to that one
         // name.
         const QString name = addPicture(*document, encoded(samplePicture(64, 48), "PNG"));
         QTextImageFormat image;
         image.setName(name);
         image.setWidth(32);
         image.setHeight(24);
         image.setAnchor(true);
         image.setAnchorHref(QStringLiteral("https://pictures.example"));
         c.insertImage(image);
         // The second use sets only a width, so after reading its height must stay unset and not
         // be filled in.
         image.setWidth(128);
         image.clearProperty(QTextFormat::ImageHeight);
         c.insertImage(image);
     }},
    {"JpegPicture", [](QTextCursor& c) { ASSERT_TRUE(insertPicture(c, encoded(samplePicture(50, 20), "JPG"))); }},
};

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::ValuesIn(roundTripCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Pictures are stored as the very bytes that were read or inserted, never encoded again: a
// JPEG stays the same JPEG, and opening and saving a body does not degrade it.
TEST(RtfPictures, KeepTheirOwnBytes) {
    // Encoding a JPEG again would change its bytes, so byte equality shows that the stored data is
    // the inserted data.
    for (const char* format : {"PNG", "JPG"}) {
        const QByteArray bytes = encoded(samplePicture(33, 17), format);
        QTextDocument original;
        QTextCursor cursor(&original);
        ASSERT_TRUE(insertPicture(cursor, bytes));
        QTextDocument copy;
        readRtf(toRtfBytes(original), copy);
        // The picture is the first fragment of the first block, since nothing else was inserted.
        const QString name = copy.begin().begin().fragment().charFormat().toImageFormat().name();
        const auto stored = encodedPicture(copy, name);
        ASSERT_TRUE(stored) << format;
        EXPECT_EQ(stored->bytes, bytes) << format;
        EXPECT_EQ(stored->pixelSize, QSize(33, 17));
    }
}

// A picture in a format that RTF cannot carry, or one that only exists decoded (pasted), is
// stored as PNG, so its pixels are kept exactly.
TEST(RtfPictures, OtherFormatsAndDecodedPicturesAreStoredAsLosslessPng) {
    // BMP is the format here that must not be carried as it is, so the writer has to turn it into
    // PNG.
    const QImage drawn = samplePicture(21, 13).convertToFormat(QImage::Format_ARGB32);
    const QByteArray bmp = encoded(drawn, "BMP");
    for (const bool decoded : {false, true}) {
        // With decoded false the BMP bytes are inserted, with true the QImage itself, as a paste
        // would; both are compared against the same ARGB32 pixels.
        const QImage picture = decoded ? drawn : QImage::fromData(bmp).convertToFormat(QImage::Format_ARGB32);
        QTextDocument original;
        QTextCursor cursor(&original);
        ASSERT_TRUE(decoded ? insertPicture(cursor, picture) : insertPicture(cursor, bmp));
        const QByteArray rtf = toRtfBytes(original);
        // Both paths must write a PNG picture.
        EXPECT_TRUE(rtf.contains("\\pngblip"));
        QTextDocument copy;
        ASSERT_TRUE(readRtf(rtf, copy).whole());
        const QString name = copy.begin().begin().fragment().charFormat().toImageFormat().name();
        const auto stored = encodedPicture(copy, name);
        ASSERT_TRUE(stored);
        // Exact pixel equality after converting to ARGB32 shows the PNG kept every pixel.
        EXPECT_EQ(QImage::fromData(stored->bytes).convertToFormat(QImage::Format_ARGB32), picture);
    }
}

// A picture pasted into the editor arrives as a data address holding PNG bytes, with no
// resource of ours behind it.
TEST(RtfPictures, PastedDataPictureIsStored) {
    const QByteArray png = encoded(samplePicture(10, 10), "PNG");
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextImageFormat image;
    // The image name is a data address with base64 PNG bytes, and no picture is added to the
    // document's resources first.
    image.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    cursor.insertImage(image);
    const QByteArray rtf = toRtfBytes(original);
    QTextDocument copy;
    const RtfReadResult read = readRtf(rtf, copy);
    EXPECT_TRUE(read.whole());
    const auto stored = encodedPicture(copy, copy.begin().begin().fragment().charFormat().toImageFormat().name());
    ASSERT_TRUE(stored);
    // The stored bytes must be exactly the payload the address carried.
    EXPECT_EQ(stored->bytes, png);
}

// The record text has the body's words and line breaks and nothing of its formatting.
TEST(RtfPlainText, HasTheTextWithoutFormattingOrPictures) {
    QTextDocument document;
    QTextCursor cursor(&document);
    // plainText turns the no-break space into an ordinary space, as the expectation shows, and
    // drops the bold.
    cursor.insertText(QStringLiteral("Title\u00a0line"), with([](auto& f) { f.setFontWeight(QFont::Bold); }));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b "));
    // The picture adds nothing to the plain text, leaving "b c".
    insertPicture(cursor, samplePicture(4, 4));
    cursor.insertText(QStringLiteral("c"));
    // Blocks are joined with \n, and the line separator also becomes \n.
    EXPECT_EQ(plainText(document), QStringLiteral("Title line\na\nb c"));
}

} // namespace
