// Writing and reading an idea's body as RTF, against Qt's own HTML export and import of the same
// document as the floor: a 2 MB body of formatted text with 20 pictures, and an 8 MB one to show
// that a large body opens quickly.
#include "ideas/pictures.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace inkhaven::ideas;

namespace {

struct Body {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    QByteArray rtf;
    QString html;
};

Body smallBody;
Body largeBody;

// A picture of its own per index: a gradient with noise, so that PNG cannot shrink it to nothing.
QImage picture(int index, std::mt19937& random) {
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

// Prose in paragraphs of 300 to 900 characters, runs of a few words each in one of the formats
// the idea toolbar makes (bold, italic, underline, fonts, sizes, colours, backgrounds), a link in
// one paragraph in five, a word outside ASCII now and then, and the pictures spread evenly.
void build(Body& body, qsizetype textSize, int pictures) {
    QTextDocument& document = *body.document;
    QTextCursor cursor(&document);
    std::mt19937 random(7);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QString words[] = {QStringLiteral("the"),     QStringLiteral("harbour"), QStringLiteral("lantern"),
                             QStringLiteral("was"),     QStringLiteral("quiet"),   QStringLiteral("when"),
                             QStringLiteral("Margaret"), QStringLiteral("came"),   QStringLiteral("down"),
                             QStringLiteral("to"),      QStringLiteral("a"),       QStringLiteral("letter"),
                             QStringLiteral("Grüße"),   QStringLiteral("Привет"),  QStringLiteral("naïve")};
    const QStringList families[] = {{QStringLiteral("DejaVu Serif")}, {QStringLiteral("DejaVu Sans")},
                                    {QStringLiteral("Liberation Mono")}};
    const QColor colors[] = {QColor(180, 20, 20), QColor(20, 120, 40), QColor(30, 60, 200), QColor(90, 90, 90)};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignJustify};
    qsizetype written = 0;
    int paragraph = 0;
    int picturesPlaced = 0;
    const qsizetype pictureEvery = textSize / (pictures + 1);
    while (written < textSize) {
        QTextBlockFormat block;
        block.setAlignment(alignments[roll(5)]);
        if (paragraph++ > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        const int length = 300 + roll(600);
        int inParagraph = 0;
        const bool withLink = roll(5) == 0;
        while (inParagraph < length) {
            QTextCharFormat format;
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
            if (withLink && inParagraph == 0) {
                format.setAnchor(true);
                format.setAnchorHref(QStringLiteral("https://example.com/notes/%1").arg(paragraph));
            }
            QString run;
            for (int w = 3 + roll(8); w > 0; --w) {
                run += words[roll(12) + (roll(20) == 0 ? 3 : 0)];
                run += roll(12) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            }
            cursor.insertText(run, format);
            inParagraph += int(run.size());
        }
        written += inParagraph + 1;
        if (picturesPlaced < pictures && written >= pictureEvery * (picturesPlaced + 1))
            insertPicture(cursor, picture(picturesPlaced++, random));
    }
    body.rtf = toRtfBytes(document);
    body.html = document.toHtml();
}

void BM_WriteRtf(benchmark::State& state, Body* body) {
    for (auto _ : state)
        benchmark::DoNotOptimize(toRtfBytes(*body->document));
    state.SetBytesProcessed(state.iterations() * body->rtf.size());
}

void BM_WriteHtml(benchmark::State& state, Body* body) {
    for (auto _ : state)
        benchmark::DoNotOptimize(body->document->toHtml());
}

void BM_ReadRtf(benchmark::State& state, Body* body) {
    QTextDocument document;
    for (auto _ : state) {
        const RtfReadResult result = readRtf(body->rtf, document);
        if (!result.whole()) {
            state.SkipWithError("the body was not read whole");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * body->rtf.size());
}

void BM_ReadHtml(benchmark::State& state, Body* body) {
    QTextDocument document;
    for (auto _ : state)
        document.setHtml(body->html);
}

#define INKHAVEN_RTF_BENCH(function, body)                                                                    \
    BENCHMARK_CAPTURE(function, body, &body)                                                               \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Repetitions(9)                                                                                     \
        ->ReportAggregatesOnly(true)

INKHAVEN_RTF_BENCH(BM_WriteRtf, smallBody);
INKHAVEN_RTF_BENCH(BM_WriteHtml, smallBody);
INKHAVEN_RTF_BENCH(BM_ReadRtf, smallBody);
INKHAVEN_RTF_BENCH(BM_ReadHtml, smallBody);
INKHAVEN_RTF_BENCH(BM_ReadRtf, largeBody);
INKHAVEN_RTF_BENCH(BM_ReadHtml, largeBody);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    build(smallBody, 2 * 1000 * 1000, 20);
    build(largeBody, 8 * 1000 * 1000, 20);
    std::fprintf(stderr, "2 MB body: %lld characters, RTF %lld bytes, HTML %lld characters\n",
                 static_cast<long long>(smallBody.document->characterCount()),
                 static_cast<long long>(smallBody.rtf.size()), static_cast<long long>(smallBody.html.size()));
    std::fprintf(stderr, "8 MB body: %lld characters, RTF %lld bytes, HTML %lld characters\n",
                 static_cast<long long>(largeBody.document->characterCount()),
                 static_cast<long long>(largeBody.rtf.size()), static_cast<long long>(largeBody.html.size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
