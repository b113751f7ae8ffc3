/*
 * Builds a long formatted document for benchmarks from one fixed-seed generator: paragraphs of
 * word runs with random character formats, alignments and occasional links, plus noisy gradient
 * pictures inserted at even steps of written text. The same generator feeds both the text and the
 * pictures, so every later part depends on the order of the draws, and adding or moving one roll
 * changes everything after it.
 */
#include "richbody.h"

#include "ideas/pictures.h"

#include <QImage>
#include <QTextCursor>

#include <random>

namespace inkhaven::bench {
namespace {

// A picture of its own per index: a gradient with noise, so that PNG cannot shrink it to nothing.
QImage picture(int index, std::mt19937& random) {
    // Each channel is a pattern value below 230 plus noise up to 24, so it stays within 0 to 253;
    // for index 1 at (0, 0) the base is red 13, green 7, blue 29.
    QImage image(320, 240, QImage::Format_RGB32);
    std::uniform_int_distribution<int> noise(0, 24);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + index * 13) % 230 + noise(random), (y * 2 + index * 7) % 230 + noise(random),
                           (x + y + index * 29) % 230 + noise(random));
    }
    return image;
}

} // namespace

void buildRichBody(QTextDocument& document, qsizetype textSize, int pictures) {
    QTextCursor cursor(&document);
    // The fixed seed is what makes the same arguments give the same body.
    std::mt19937 random(7);
    // roll(n) draws uniformly from 0 to n - 1.
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QString words[] = {QStringLiteral("the"),      QStringLiteral("harbour"), QStringLiteral("lantern"),
                             QStringLiteral("was"),      QStringLiteral("quiet"),   QStringLiteral("when"),
                             QStringLiteral("Margaret"), QStringLiteral("came"),    QStringLiteral("down"),
                             QStringLiteral("to"),       QStringLiteral("a"),       QStringLiteral("letter"),
                             QStringLiteral("Grüße"),    QStringLiteral("Привет"),  QStringLiteral("naïve")};
    // Each entry is a single-family list, as setFontFamilies takes a list.
    const QStringList families[] = {
        {QStringLiteral("DejaVu Serif")}, {QStringLiteral("DejaVu Sans")}, {QStringLiteral("Liberation Mono")}};
    const QColor colors[] = {QColor(180, 20, 20), QColor(20, 120, 40), QColor(30, 60, 200), QColor(90, 90, 90)};
    // AlignLeft is listed twice, so left alignment comes up two times in five.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignJustify};
    qsizetype written = 0;
    int paragraph = 0;
    int picturesPlaced = 0;
    // With textSize 2,000,000 and 20 pictures this is 95,238: picture k goes in once written
    // reaches 95,238 * (k + 1), so the last one lands before the end of the text.
    const qsizetype pictureEvery = textSize / (pictures + 1);
    while (written < textSize) {
        QTextBlockFormat block;
        block.setAlignment(alignments[roll(5)]);
        // The first paragraph reuses the document's existing block instead of inserting one, so
        // the body has no empty leading paragraph.
        if (paragraph++ > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        // Runs are whole, so a paragraph overshoots this target by up to one run.
        const int length = 300 + roll(600);
        int inParagraph = 0;
        const bool withLink = roll(5) == 0;
        while (inParagraph < length) {
            QTextCharFormat format;
            // Cases 7 and 8 leave the format plain, so two runs in nine carry no formatting.
            switch (roll(9)) {
            case 0:
                format.setFontWeight(QFont::Bold);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                format.setFontUnderline(true);
                break;
            case 3:
                format.setFontFamilies(families[roll(3)]);
                break;
            case 4:
                // Sizes of 9, 12, 15 or 18 points.
                format.setFontPointSize(9 + roll(4) * 3);
                break;
            case 5:
                format.setForeground(colors[roll(4)]);
                break;
            case 6:
                format.setBackground(colors[roll(4)].lighter(180));
                break;
            default:
                break;
            }
            // Only the paragraph's first run is a link; paragraph has already been incremented, so
            // the numbers start at 1.
            if (withLink && inParagraph == 0) {
                format.setAnchor(true);
                format.setAnchorHref(QStringLiteral("https://example.com/notes/%1").arg(paragraph));
            }
            QString run;
            for (int w = 3 + roll(8); w > 0; --w) {
                // roll(12) reaches only the first twelve words; the shift by 3 in one draw of 20
                // is the only way to reach the last three.
                run += words[roll(12) + (roll(20) == 0 ? 3 : 0)];
                run += roll(12) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            }
            cursor.insertText(run, format);
            inParagraph += int(run.size());
        }
        // The extra 1 counts the paragraph break.
        written += inParagraph + 1;
        // At most one picture per paragraph, placed at the cursor after the paragraph's text.
        if (picturesPlaced < pictures && written >= pictureEvery * (picturesPlaced + 1))
            ideas::insertPicture(cursor, picture(picturesPlaced++, random));
    }
}

} // namespace inkhaven::bench
