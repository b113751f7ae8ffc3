// Damaged bodies never crash the reader and never cost text that stands before the damage.
#include "ideas/pictures.h"
#include "ideas/plaintext.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>

using namespace inkhaven::ideas;

namespace {

// A body as Inkhaven writes it, with a bit of everything, followed by the constructs other
// programs write.
QByteArray sampleBody() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(120, 0, 0));
    cursor.insertText(QStringLiteral("Plain and "));
    cursor.insertText(QStringLiteral("bold Grüße Привет 😀"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred, QTextCharFormat());
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.com/x"));
    cursor.insertText(QStringLiteral("a link"), link);
    cursor.insertText(QStringLiteral(" and a picture "), QTextCharFormat());
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    insertPicture(cursor, picture);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("last\tline"));
    QByteArray body = toRtfBytes(document);
    body.chop(2); // the closing brace and line feed
    body += "\\par{\\*\\unknown x}{\\field{\\*\\fldinst HYPERLINK \"y\"}{\\fldrslt z}}\\'e9\\uc2\\u1055\\'cf\\'cf"
            "{\\fonttbl{\\f9\\fcharset204 X;}}{\\colortbl;\\red1;}\\bin3 abc\\upr{a}{\\*\\ud b}}\n";
    return body;
}

// Cut anywhere, a body shows the text up to the cut: never less, never anything else.
TEST(RtfDamage, CutAnywhereKeepsTheTextBeforeTheCut) {
    const QByteArray body = sampleBody();
    QTextDocument whole;
    ASSERT_TRUE(readRtf(body, whole).whole());
    const QString wholeText = plainText(whole);
    QTextDocument document;
    // Shorter than "{\rtf1", a body cannot be told from plain text.
    for (qsizetype cut = 6; cut < body.lastIndexOf('}'); ++cut) {
        const RtfReadResult result = readRtf(body.left(cut), document);
        const QString text = plainText(document);
        ASSERT_TRUE(wholeText.startsWith(text)) << "cut at " << cut << ": " << text.toStdString();
        ASSERT_FALSE(result.whole()) << "cut at " << cut;
    }
}

// Random damage of every kind: the reader returns, the document holds no character that would
// break its structure, and writing it and reading that again keeps the text.
TEST(RtfDamage, RandomMutationsAreReadSafely) {
    const QByteArray body = sampleBody();
    std::mt19937 random(20240611);
    const QByteArray significant = "{}\\'*;0123456789-abcdefuxbinpictfldrsltparhex \r\n";
    QTextDocument document;
    QTextDocument again;
    for (int iteration = 0; iteration < 1500; ++iteration) {
        QByteArray damaged = body;
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random() % damaged.size());
            switch (random() % 5) {
            case 0:
                damaged[at] = significant[qsizetype(random() % significant.size())];
                break;
            case 1:
                damaged[at] = char(random() % 256);
                break;
            case 2:
                damaged.insert(at, significant[qsizetype(random() % significant.size())]);
                break;
            case 3:
                damaged.remove(at, qsizetype(random() % 16));
                break;
            default: {
                const qsizetype from = qsizetype(random() % damaged.size());
                damaged.insert(at, damaged.mid(from, qsizetype(random() % 64)));
                break;
            }
            }
        }
        readRtf(damaged, document);
        const QString text = document.toRawText();
        for (const QChar c : text) {
            ASSERT_FALSE(c.unicode() >= 0xfdd0 && c.unicode() <= 0xfdef) << iteration;
            ASSERT_TRUE(c.unicode() >= 0x20 || c == u'\t') << iteration;
        }
        readRtf(toRtfBytes(document), again);
        ASSERT_EQ(plainText(again), plainText(document)) << iteration << ": " << damaged.toStdString();
    }
}

} // namespace
