// The book report and the appearance counts of the largest book, each against a floor measured
// in the same run: the report against reading the same rows with plain prepared SELECTs and
// appending their texts to one string; the counts against one GROUP BY query per count.
#include "benchmain.h"
#include "largedatabase.h"

#include "stats/bookreport.h"
#include "stats/statistics.h"
#include "store/database.h"
#include "store/workspace.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace inkhaven;

namespace {

// The key of the book that every query in this file is bound to.
constexpr qint64 largestBook = 1;

// Opens read-only with the workspace's key; on failure the benchmark is marked skipped, and the
// caller must return before its loop.
bool openLarge(store::Database& db, benchmark::State& state) {
    if (db.open(bench::largeDatabasePath(), QString::fromLatin1(store::Workspace::databaseKey),
                store::Database::Mode::ReadOnly))
        return true;
    state.SkipWithError("cannot open the large database");
    return false;
}

// Every value of every row a query answers, appended to text.
void appendRows(store::Database& db, const QString& sql, QString& text) {
    // The statement is cached and reused across calls, so each query must take exactly one
    // parameter, the book key, and the reset after the loop is needed for the next call to bind
    // and run it from the start.
    store::Statement& query = db.cachedStatement(sql);
    query.bind(1, largestBook);
    while (query.next())
        for (int c = 0; c < query.columnCount(); ++c) {
            // Each value becomes its own line ending in CR LF, whatever its column.
            text += query.text(c);
            text += QStringLiteral("\r\n");
        }
    query.reset();
}

void BM_CreateBookReport(benchmark::State& state) {
    store::Database db;
    if (!openLarge(db, state))
        return;
    // The stored trees are read once, outside the timed loop, so the report time excludes reading
    // them.
    const stats::StoredTrees trees = stats::readStoredTrees(db, largestBook);
    qsizetype size = 0;
    for (auto _ : state) {
        const stats::BookReport report = stats::createbookreport(db, largestBook, trees.plots, trees.structure);
        if (!report.ok()) {
            state.SkipWithError(qPrintable(report.error));
            return;
        }
        // Kept from the last round for the counter after the loop.
        size = report.text.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["characters"] = double(size);
}

// The floor: the rows the report shows, read in stored order, every value appended as a line.
void BM_ReportRowsFloor(benchmark::State& state) {
    store::Database db;
    if (!openLarge(db, state))
        return;
    for (auto _ : state) {
        QString text;
        appendRows(db,
                   QStringLiteral("SELECT type, title, subtitle, genre, theme, author, createdate, revisiondate, "
                                  "prjstart, prjend, wctarget, wccurrent, filelink, synopsis FROM book WHERE idx = ?"),
                   text);
        appendRows(
            db,
            QStringLiteral("SELECT name, nickname, age, birthday, location, special, role, gender, genotype, "
                           "bodytype, height, facetype, hairtype, education, occupation, talk, abilities, "
                           "body_detail, trait, family_tree, history FROM chars WHERE bookID = ? ORDER BY rowid"),
            text);
        appendRows(db, QStringLiteral("SELECT title, loctype, des FROM setting WHERE BookID = ? ORDER BY rowid"), text);
        appendRows(db,
                   QStringLiteral("SELECT plotcode, Title, Startdes, enddes FROM Plot WHERE BookID = ? ORDER BY rowid"),
                   text);
        appendRows(db,
                   QStringLiteral("SELECT no, title, datestart, dateend, location, des, projectstart, projectend, wc, "
                                  "filelink, projectnote FROM chapter WHERE bookID = ? ORDER BY rowid"),
                   text);
        // Cast rows are picked through the book's scenes, by SectionID.
        appendRows(db,
                   QStringLiteral("SELECT SectionID, charname FROM section_char WHERE SectionID IN "
                                  "(SELECT idx FROM sectionx WHERE BookID = ?) ORDER BY rowid"),
                   text);
        appendRows(db,
                   QStringLiteral("SELECT no, title, datestart, dateend, location, weather, mood, plotcode, wc, "
                                  "filelink, des, idx FROM sectionx WHERE BookID = ? ORDER BY rowid"),
                   text);
        benchmark::DoNotOptimize(text.size());
    }
}

void BM_CharrecountAndPlotrecount(benchmark::State& state) {
    store::Database db;
    if (!openLarge(db, state))
        return;
    // Reused across rounds; each count call fills them with that round's rows.
    std::vector<stats::CountRow> characters, plots;
    for (auto _ : state) {
        stats::charrecount(db, largestBook, characters);
        stats::plotrecount(db, largestBook, plots);
        benchmark::DoNotOptimize(characters.size() + plots.size());
    }
    // Sizes from the last round.
    state.counters["characters"] = double(characters.size());
    state.counters["plots"] = double(plots.size());
}

// The floor: one GROUP BY query over the same cast rows and one over the same scenes.
void BM_GroupByFloor(benchmark::State& state) {
    store::Database db;
    if (!openLarge(db, state))
        return;
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& sql :
             {QStringLiteral("SELECT charname, count(*) FROM section_char WHERE bookID = ? GROUP BY charname"),
              QStringLiteral("SELECT plotcode, count(*) FROM sectionx WHERE BookID = ? GROUP BY plotcode")}) {
            store::Statement& query = db.cachedStatement(sql);
            query.bind(1, largestBook);
            while (query.next())
                total += query.integer(1);
            query.reset();
        }
        benchmark::DoNotOptimize(total);
    }
}

// Nine repetitions each, reporting only their aggregates.
BENCHMARK(BM_CreateBookReport)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportRowsFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CharrecountAndPlotrecount)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GroupByFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Hands the arguments to the shared runner for the large database.
    return bench::runOnLargeDatabase(argc, argv);
}
