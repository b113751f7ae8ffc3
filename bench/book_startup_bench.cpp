// Start-up to the shown main window with the first (largest) book selected, as whole processes,
// against a minimal Qt window program. Run under a display server (xvfb-run).
#include "largedatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

// Answers the path of a program in the same folder as this benchmark, which is where both child
// programs are expected.
QString sibling(const char* name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
}

// Each iteration starts program, waits for it to end and reports its wall time by hand, as
// UseManualTime requires. The measured span therefore runs from the start of the process to its
// exit, and the linked quit function places that exit right after the window is shown.
void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        // A child that takes over 60 seconds, crashes or exits with a nonzero code stops the whole
        // benchmark with an error instead of recording a partial time.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        // SetIterationTime takes seconds, so 850,000,000 ns becomes 0.85.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_StartInkhavenOnLargeDatabase(benchmark::State& state) {
    const QString folder = QFileInfo(inkhaven::bench::largeDatabasePath()).absolutePath();
    // --home names the folder holding the large database, since the program finds its database by
    // folder.
    runProcess(state, sibling("book_startup_app"), {QStringLiteral("--home"), folder});
}

void BM_StartMinimalQtWindowFloor(benchmark::State& state) { runProcess(state, sibling("book_startup_floor"), {}); }

// Five processes per repetition over nine repetitions gives 45 starts, and only the aggregates are
// reported.
BENCHMARK(BM_StartInkhavenOnLargeDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartMinimalQtWindowFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Checked first because both child programs open a real window.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        fprintf(stderr, "book_startup_bench needs a display: run it under xvfb-run\n");
        return 1;
    }
    // Generated here, outside any timed start, so that a missing database is made once and never
    // counted.
    const QString error = inkhaven::bench::ensureLargeDatabase();
    if (!error.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
