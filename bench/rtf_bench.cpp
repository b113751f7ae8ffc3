// Writing and reading an idea's body as RTF, against Qt's own HTML export and import of the same
// document as the floor: a 2 MB body of formatted text with 20 pictures, and an 8 MB one to show
// that a large body opens quickly.
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "offscreen.h"
#include "richbody.h"

#include <cstdio>
#include <memory>

using namespace inkhaven::ideas;

namespace {

// A document together with its RTF and HTML, made once so that the read benchmarks parse fixed
// input and the byte counts have a size.
struct Body {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    QByteArray rtf;
    QString html;
};

// Globals, because the benchmark registrations take their addresses before main fills them.
Body smallBody;
Body largeBody;

void build(Body& body, qsizetype textSize, int pictures) {
    inkhaven::bench::buildRichBody(*body.document, textSize, pictures);
    body.rtf = toRtfBytes(*body.document);
    body.html = body.document->toHtml();
}

// The output size is taken from the RTF made in build, not from each round's result.
void BM_WriteRtf(benchmark::State& state, Body* body) {
    for (auto _ : state)
        benchmark::DoNotOptimize(toRtfBytes(*body->document));
    state.SetBytesProcessed(state.iterations() * body->rtf.size());
}

void BM_WriteHtml(benchmark::State& state, Body* body) {
    for (auto _ : state)
        benchmark::DoNotOptimize(body->document->toHtml());
}

// Every round reads into the same document; a round that does not read the whole body ends the
// benchmark as skipped.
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

// The floor: Qt parsing its own HTML export of the same document.
void BM_ReadHtml(benchmark::State& state, Body* body) {
    QTextDocument document;
    for (auto _ : state)
        document.setHtml(body->html);
}

// Registers a benchmark named after the body, with a pointer to that global, timed in real time
// with nine repetitions and only their aggregates reported.
#define INKHAVEN_RTF_BENCH(function, body)                                                                             \
    BENCHMARK_CAPTURE(function, body, &body)                                                                           \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime()                                                                                                \
        ->Repetitions(9)                                                                                               \
        ->ReportAggregatesOnly(true)

INKHAVEN_RTF_BENCH(BM_WriteRtf, smallBody);
INKHAVEN_RTF_BENCH(BM_WriteHtml, smallBody);
INKHAVEN_RTF_BENCH(BM_ReadRtf, smallBody);
INKHAVEN_RTF_BENCH(BM_ReadHtml, smallBody);
// The large body is only read, not written.
INKHAVEN_RTF_BENCH(BM_ReadRtf, largeBody);
INKHAVEN_RTF_BENCH(BM_ReadHtml, largeBody);

} // namespace

int main(int argc, char** argv) {
    inkhaven::bench::useOffscreenUnlessChosen();
    QGuiApplication application(argc, argv);
    // Built after the application object exists and before the benchmarks run, since every
    // benchmark reads these globals.
    build(smallBody, 2 * 1000 * 1000, 20);
    build(largeBody, 8 * 1000 * 1000, 20);
    // The sizes go to stderr, leaving stdout to the benchmark report.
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
