// Selecting the largest book on the Book page (everything the selection does, its two trees read
// from their stored texts included), against reading that book's rows with plain prepared
// SELECTs and its tree texts with the tree-text functions in the same process.
#include "largedatabase.h"
#include "widgetbenchmain.h"

#include "book/bookpage.h"
#include "store/database.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "tree/treetext.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include "pagecontextrig.h"

#include <memory>

using namespace inkhaven;

namespace {

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath() + QLatin1Char('/'); }

// The Book page on the large database, shown as in the window.
struct BookPageRig : bench::PageContextRig {
    BookPageRig() : PageContextRig(false) {}
    std::unique_ptr<book::BookPage> page;

    bool open() {
        workspace.setProgramFolder(folderOf(bench::largeDatabasePath()));
        if (!workspace.open())
            return false;
        page = std::make_unique<book::BookPage>(context);
        page->resize(648, 480);
        page->show();
        page->showFirstRows();
        QApplication::processEvents();
        return true;
    }
};

// The largest book is the first one; each round starts from a small book.
void BM_BookchangeToLargestBook(benchmark::State& state) {
    BookPageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    store::TableView& books = rig.workspace.book();
    for (auto _ : state) {
        state.PauseTiming();
        if (!books.moveTo(1)) {
            state.SkipWithError("cannot move to a small book");
            return;
        }
        rig.page->bookchange();
        state.ResumeTiming();
        if (!books.moveTo(0)) {
            state.SkipWithError("cannot move to the largest book");
            return;
        }
        rig.page->bookchange();
        benchmark::DoNotOptimize(rig.workspace.pickList(store::PickList::CastNames).size());
    }
}

struct Floor {
    store::Database db;
    qint64 values = 0;

    void readAll(const char* sql, qint64 book) {
        store::Statement s = db.prepare(QString::fromLatin1(sql));
        s.bind(1, book);
        while (s.next())
            for (int c = 0; c < s.columnCount(); ++c)
                values += s.value(c).isValid();
    }
    // The book's two stored trees read into plain trees with the tree-text functions alone.
    void readTrees(qint64 book) {
        store::Statement s = db.prepare(QStringLiteral("SELECT treeplot, treeplotsection FROM book WHERE idx = ?"));
        s.bind(1, book);
        if (!s.next())
            return;
        for (int c = 0; c < 2; ++c) {
            tree::Tree read;
            tree::readTreeText(s.text(c), read);
            values += qint64(read.size());
        }
    }
};

// The floor for what selection reads: the book row, its characters and its plots, and the
// book's two trees from their stored texts.
void BM_ReadRowsSelectionNeedsFloor(benchmark::State& state) {
    Floor floor;
    if (!floor.db.open(bench::largeDatabasePath(), QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    for (auto _ : state) {
        floor.readAll("SELECT rowid, * FROM book WHERE idx = ?", 1);
        floor.readAll("SELECT rowid, * FROM chars WHERE bookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM Plot WHERE BookID = ? ORDER BY rowid", 1);
        floor.readTrees(1);
        benchmark::DoNotOptimize(floor.values);
    }
}

// Every row of the book: also its chapters, scenes, cast rows and settings.
void BM_ReadAllRowsOfTheBookFloor(benchmark::State& state) {
    Floor floor;
    if (!floor.db.open(bench::largeDatabasePath(), QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    for (auto _ : state) {
        floor.readAll("SELECT rowid, * FROM book WHERE idx = ?", 1);
        floor.readAll("SELECT rowid, * FROM chars WHERE bookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM Plot WHERE BookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM chapter WHERE bookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM sectionx WHERE BookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM section_char WHERE bookID = ? ORDER BY rowid", 1);
        floor.readAll("SELECT rowid, * FROM setting WHERE BookID = ? ORDER BY rowid", 1);
        benchmark::DoNotOptimize(floor.values);
    }
}

BENCHMARK(BM_BookchangeToLargestBook)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadRowsSelectionNeedsFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAllRowsOfTheBookFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return bench::runWidgetsOnLargeDatabase(argc, argv); }
