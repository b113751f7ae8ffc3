// Opening the views and filling the pick lists, against reading the same rows directly.
#include "benchmain.h"
#include "largedatabase.h"

#include "store/database.h"
#include "store/workspace.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace inkhaven;

namespace {

// Gives the absolute folder of the file at path with a trailing slash, the form handed to
// setProgramFolder below.
QString folderOf(const QString& path) { return QFileInfo(path).absolutePath() + QLatin1Char('/'); }

void BM_ConnectTablesAndLoadlist(benchmark::State& state) {
    store::Workspace workspace;
    workspace.setProgramFolder(folderOf(bench::largeDatabasePath()));
    // Only the database is opened here, with the workspace's key; the views are connected inside
    // the loop, so connecting them is part of what each round times.
    if (!workspace.database().open(workspace.databasePath(), QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    for (auto _ : state) {
        // Each round connects the tables and fills the pick lists; reading the size of the
        // cast-names list keeps that result in use.
        workspace.connectTables();
        workspace.loadlist();
        benchmark::DoNotOptimize(workspace.pickList(store::PickList::CastNames).size());
        // Disconnecting is left out of the timing, but it is needed so that the next round
        // connects the tables anew instead of finding them already connected.
        state.PauseTiming();
        workspace.disconnectTables();
        state.ResumeTiming();
    }
}

// The floor: the same rows with plain prepared SELECTs (book rows, the pick-list rows, the
// first book's characters and plots).
void BM_ReadSameRowsFloor(benchmark::State& state) {
    store::Database db;
    if (!db.open(bench::largeDatabasePath(), QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    for (auto _ : state) {
        qint64 values = 0;
        // Steps through every row and adds one for each column whose value is valid, so each value
        // is really fetched; a parameter is bound only when one is passed, because the default
        // QVariant is invalid.
        auto readAll = [&](const QString& sql, const QVariant& bound = QVariant()) {
            store::Statement s = db.prepare(sql);
            if (bound.isValid())
                s.bind(1, bound);
            while (s.next())
                for (int c = 0; c < s.columnCount(); ++c)
                    values += s.value(c).isValid();
        };
        readAll(QStringLiteral("SELECT rowid, * FROM book ORDER BY rowid"));
        readAll(QStringLiteral("SELECT rowid, * FROM Listdata ORDER BY rowid"));
        // The key 1 is bound as the book, so the characters and plots read are those of the book
        // stored with that key.
        readAll(QStringLiteral("SELECT rowid, * FROM chars WHERE bookID = ? ORDER BY rowid"), 1);
        readAll(QStringLiteral("SELECT rowid, * FROM Plot WHERE BookID = ? ORDER BY rowid"), 1);
        benchmark::DoNotOptimize(values);
    }
}

BENCHMARK(BM_ConnectTablesAndLoadlist)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadSameRowsFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // A core application is enough, since this file builds no widgets; it lives for the whole run
    // of runOnLargeDatabase.
    QCoreApplication application(argc, argv);
    return bench::runOnLargeDatabase(argc, argv);
}
