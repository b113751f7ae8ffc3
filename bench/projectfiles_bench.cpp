// Save Projects and Load Projects, each with the reconnect and the first rows, against copying
// the same file with cp followed by sync. Two sizes: the large database every benchmark uses,
// and one eight times as large, where the copy outweighs the fixed cost of reconnecting.
#include "largedatabase.h"

#include "store/projectfiles.h"
#include "store/safefile.h"
#include "store/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace inkhaven;

namespace {

// A database to load, and a program folder beside it (so on the same disk) whose working
// database is a copy of it, with room for the saved file.
struct Subject {
    QString source;
    std::unique_ptr<QTemporaryDir> program;
    QString saved() const { return program->filePath(QStringLiteral("saved.mdb")); }
};
std::vector<Subject> subjects;

// What start-up reads to show the first book as selecting it does (the book rows, the character
// and plot pick lists, the chapters), then the first character and the first setting.
bool showFirstRows(store::Workspace& workspace) {
    if (!workspace.book().first())
        return false;
    workspace.loadBookPickLists();
    if (!workspace.chapterx().refresh())
        return false;
    workspace.setSectionFilter(workspace.book().value(QStringLiteral("idx")));
    return workspace.chapterx().first() && workspace.character().first() && workspace.setting().first();
}

const Subject* openWorkspace(store::Workspace& workspace, benchmark::State& state) {
    const Subject& subject = subjects.at(size_t(state.range(0)));
    workspace.setProgramFolder(subject.program->path());
    if (!workspace.open() || !showFirstRows(workspace)) {
        state.SkipWithError("cannot open the working database");
        return nullptr;
    }
    state.SetLabel(
        QStringLiteral("%1 MB").arg(double(QFileInfo(subject.source).size()) / 1e6, 0, 'f', 1).toStdString());
    return &subject;
}

void BM_SaveProjects(benchmark::State& state) {
    store::Workspace workspace;
    const Subject* subject = openWorkspace(workspace, state);
    if (!subject)
        return;
    for (auto _ : state) {
        const store::ProjectFileResult saved = store::saveProjects(workspace, subject->saved());
        if (saved.outcome != store::ProjectFileResult::Outcome::Done || !showFirstRows(workspace)) {
            state.SkipWithError(qPrintable(saved.message));
            return;
        }
    }
}

// With the backup the load keeps of the database it replaces (removed again untimed).
void BM_LoadProjects(benchmark::State& state) {
    store::Workspace workspace;
    const Subject* subject = openWorkspace(workspace, state);
    if (!subject)
        return;
    const QString backups = subject->program->filePath(QStringLiteral("backups"));
    for (auto _ : state) {
        const store::ProjectFileResult loaded = store::loadProjects(workspace, subject->source);
        if (loaded.outcome != store::ProjectFileResult::Outcome::Done || !showFirstRows(workspace)) {
            state.SkipWithError(qPrintable(loaded.message));
            return;
        }
        state.PauseTiming();
        QDir(backups).removeRecursively();
        state.ResumeTiming();
    }
}

// The two parts of a save apart: the copy alone, and the reconnect with the first rows alone.
void BM_CopyFile(benchmark::State& state) {
    const Subject& subject = subjects.at(size_t(state.range(0)));
    for (auto _ : state) {
        if (const QString error = store::copyFile(subject.source, subject.saved()); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

void BM_ReconnectAndFirstRows(benchmark::State& state) {
    store::Workspace workspace;
    if (!openWorkspace(workspace, state))
        return;
    for (auto _ : state) {
        workspace.close();
        if (!workspace.open() || !showFirstRows(workspace)) {
            state.SkipWithError(qPrintable(workspace.lastError()));
            return;
        }
    }
}

void runShell(benchmark::State& state, const char* script) {
    const Subject& subject = subjects.at(size_t(state.range(0)));
    const QString command = QString::fromLatin1(script).arg(subject.source, subject.saved());
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}) != 0) {
            state.SkipWithError("the copy failed");
            return;
        }
    }
}

// The floor: cp of the same file, then sync of every file system.
void BM_CpAndSyncFloor(benchmark::State& state) { runShell(state, "cp '%1' '%2' && sync"); }
// The same with sync of the copy alone, which is what the program flushes.
void BM_CpAndSyncFileFloor(benchmark::State& state) { runShell(state, "cp '%1' '%2' && sync '%2'"); }

void configure(benchmark::internal::Benchmark* b) {
    b->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_SaveProjects)->Apply(configure);
BENCHMARK(BM_LoadProjects)->Apply(configure);
BENCHMARK(BM_CopyFile)->Apply(configure);
BENCHMARK(BM_ReconnectAndFirstRows)->Apply(configure);
BENCHMARK(BM_CpAndSyncFloor)->Apply(configure);
BENCHMARK(BM_CpAndSyncFileFloor)->Apply(configure);

QString prepare() {
    if (const QString error = bench::ensureLargeDatabase(); !error.isEmpty())
        return error;
    const QString large = bench::largeDatabasePath();
    const QString larger = QFileInfo(large).absoluteDir().filePath(QStringLiteral("inkhavendata-x8.mdb"));
    if (!QFileInfo::exists(larger)) {
        bench::LargeDatabaseShape shape;
        shape.chapters *= 8;
        shape.scenes *= 8;
        shape.characters *= 8;
        shape.plots *= 8;
        shape.settings *= 8;
        shape.castRows *= 8;
        shape.ideas *= 8;
        if (const QString error = bench::generateLargeDatabase(larger, shape); !error.isEmpty())
            return error;
    }
    for (const QString& source : {large, larger}) {
        Subject subject{source, std::make_unique<QTemporaryDir>(QFileInfo(source).absolutePath() +
                                                                QStringLiteral("/projectfiles-XXXXXX"))};
        const QString working = subject.program->filePath(QString::fromLatin1(store::Workspace::databaseFileName));
        if (const QString error = store::copyFile(source, working); !error.isEmpty())
            return error;
        subjects.push_back(std::move(subject));
    }
    return QString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (const QString error = prepare(); !error.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    subjects.clear();
    return 0;
}
