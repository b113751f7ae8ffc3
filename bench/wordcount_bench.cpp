// Counting the words of a 100 MB text file, against `wc -w` (C locale) on the same file and
// against the floor of only reading it (`cat FILE > /dev/null`).
#include "wordcount/filecount.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace inkhaven;

namespace {

// 100,000,000 bytes; whole pieces are written, so the file ends slightly above this size.
constexpr qint64 textSize = 100 * 1000 * 1000;

// Set once in main before any benchmark runs; all three benchmarks read this one file.
QString textPath;

// Prose-like text: words of mixed length with punctuation and some accented bytes, lines
// ending in CR LF, an occasional tab and blank line.
QString writeText(const QString& folder) {
    const QString path = folder + QStringLiteral("/manuscript.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // A fixed seed makes the text the same from run to run, so results can be compared.
    std::mt19937 random(61);
    std::uniform_int_distribution<int> wordLength(1, 11);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> roll(0, 99);
    QByteArray piece;
    qint64 written = 0;
    int wordsOnLine = 0;
    while (written < textSize) {
        piece.clear();
        // Each piece grows to at least 65,536 bytes before it is written, so the file goes out in
        // large writes; the last word and its separator can push a piece a little past that.
        while (piece.size() < (1 << 16)) {
            const int length = wordLength(random);
            for (int i = 0; i < length; ++i)
                piece += roll(random) < 2 ? '\xe9' : char('a' + letter(random));
            // A roll below 8 adds a comma (8 in 100), 8 to 11 adds a period (4 in 100), and
            // anything else adds nothing.
            const int r = roll(random);
            if (r < 8)
                piece += ',';
            else if (r < 12)
                piece += '.';
            // After every 12th word the line ends in CR LF, doubled one time in ten to leave a
            // blank line; other words are followed by a space, or by a tab 2 times in 100.
            if (++wordsOnLine >= 12) {
                piece += roll(random) < 10 ? "\r\n\r\n" : "\r\n";
                wordsOnLine = 0;
            } else {
                piece += roll(random) < 2 ? '\t' : ' ';
            }
        }
        written += file.write(piece);
    }
    return path;
}

void runProcess(benchmark::State& state, const QString& shellLine) {
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL=C makes wc use the C locale, as stated for the comparison; the path goes in
        // through FILE and is quoted in the shell line, so spaces in it do not split it.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("FILE"), textPath);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shellLine});
        // Waits with no time limit; a failed start or a nonzero exit code skips the benchmark.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    // Throughput is iterations times the file's size on disk.
    state.SetBytesProcessed(state.iterations() * QFile(textPath).size());
}

void BM_Countwordtxt(benchmark::State& state) {
    for (auto _ : state) {
        const wordcount::CountResult counted = wordcount::countwordtxt(textPath);
        if (counted.status != wordcount::CountResult::Status::Counted) {
            state.SkipWithError("the count failed");
            return;
        }
        benchmark::DoNotOptimize(counted.words);
    }
    state.SetBytesProcessed(state.iterations() * QFile(textPath).size());
}

void BM_WcWords(benchmark::State& state) { runProcess(state, QStringLiteral("wc -w \"$FILE\"")); }

void BM_CatFloor(benchmark::State& state) { runProcess(state, QStringLiteral("cat \"$FILE\" > /dev/null")); }

// Real time is used because wc and cat run in child processes whose work this process's CPU time
// would miss; all three use it so that they compare.
BENCHMARK(BM_Countwordtxt)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WcWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CatFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // The file is written once, before any benchmark; an unusable temporary folder or a failed
    // open leaves the path empty and main returns 1.
    textPath = folder.isValid() ? writeText(folder.path()) : QString();
    if (textPath.isEmpty()) {
        std::fprintf(stderr, "cannot write the text file\n");
        return 1;
    }
    // The temporary folder lives until main returns, so the file is there for every benchmark and
    // is removed afterwards.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
