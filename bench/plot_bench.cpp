// The plot tree of the largest book (5,000 plots, three levels deep): loading it against reading
// its tree text alone, and deleting a top-level plot with its 100 sub plots against one DELETE
// of the same rows (and against that DELETE with the store of the tree text in one
// transaction), each floor measured in the same run.
//
// The benchmark deletes plots, so it works on a copy of the large database, and puts the deleted
// rows and the tree back between rounds, outside the measured time.
#include "largedatabase.h"
#include "widgetbenchmain.h"

#include "plot/plotpage.h"
#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
#include "tree/treetext.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "silentprompter.h"

#include <memory>

using namespace inkhaven;

namespace {

QTemporaryDir& copyFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The Plot page on the copy, on the largest book, shown as in the window.
struct PageRig {
    store::Workspace workspace;
    bench::SilentPrompter prompter{true};
    QPlainTextEdit scratchArea;
    ui::ScratchArea scratch{&scratchArea};
    ui::PageContext context{workspace, prompter, scratch};
    std::unique_ptr<plot::PlotPage> page;
    QString storedTree;
    qint64 book = 0;

    bool open() {
        workspace.setProgramFolder(copyFolder().path());
        if (!workspace.open() || !workspace.book().first())
            return false;
        book = workspace.book().rowKey();
        storedTree = workspace.book().text(QStringLiteral("treeplot"));
        page = std::make_unique<plot::PlotPage>(context);
        page->resize(800, 600);
        page->show();
        workspace.selectBook();
        page->pageShown();
        QApplication::processEvents();
        return true;
    }
};

void BM_LoadPlotTree(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    for (auto _ : state) {
        rig.page->loadtreedata();
        benchmark::DoNotOptimize(rig.page->treeModel().rowCount());
    }
    state.counters["nodes"] = rig.page->treeModel().tree().nodeCount();
}

void BM_ReadPlotTreeTextFloor(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    tree::Tree parsed;
    for (auto _ : state) {
        tree::readTreeText(rig.storedTree, parsed);
        benchmark::DoNotOptimize(parsed.size());
    }
}

// The first top-level plot and its sub plots: the codes of its block.
QStringList firstBlockCodes(const tree::CodeTree& tree) {
    QStringList codes;
    const tree::CodeNode* top = tree.root()->child(0);
    for (const tree::CodeNode* node : tree.depthFirst())
        if (node->isWithin(top))
            codes << node->text();
    return codes;
}

// Puts the block's rows back and the stored tree as it was.
bool restoreBlock(store::Database& db, qint64 book, const QStringList& codes, const QString& storedTree) {
    store::Transaction transaction(db);
    store::Statement insert = db.prepare(QStringLiteral("INSERT INTO Plot (BookID, plotcode, Title, Startdes, enddes) "
                                                        "VALUES (?, ?, 'A plot', 'It begins.', 'It ends.')"));
    for (const QString& code : codes) {
        insert.reset();
        insert.bind(1, book);
        insert.bind(2, code);
        if (!insert.exec())
            return false;
    }
    store::Statement tree = db.prepare(QStringLiteral("UPDATE book SET treeplot = ? WHERE idx = ?"));
    tree.bind(1, storedTree);
    tree.bind(2, book);
    return tree.exec() && transaction.commit();
}

void BM_DeletePlotWithSubPlots(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const QStringList codes = firstBlockCodes(rig.workspace.plotTree());
    for (auto _ : state) {
        state.PauseTiming();
        store::TableView& book = rig.workspace.book();
        const int row = store::findRowByKey(book, rig.book);
        if (!store::refreshtable(book) || !book.moveTo(row) || !store::refreshtable(rig.workspace.plot())) {
            state.SkipWithError("cannot read the copy again");
            return;
        }
        rig.page->loadtreedata();
        tree::CodeTreeView& view = rig.page->treeView();
        view.selectNode(rig.page->treeModel().index(0, 0));
        rig.page->nodeSelected();
        state.ResumeTiming();

        rig.page->deleteplot();

        state.PauseTiming();
        if (rig.workspace.plotTree().nodeCount() != 5000 - codes.size() ||
            !restoreBlock(rig.workspace.database(), rig.book, codes, rig.storedTree)) {
            state.SkipWithError("the plot was not deleted or could not be put back");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = double(codes.size());
}

void BM_DeleteRowsFloor(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const QStringList codes = firstBlockCodes(rig.workspace.plotTree());
    store::Database& db = rig.workspace.database();
    // The block's codes are "P0" to "P100".
    store::Statement remove = db.prepare(
        QStringLiteral("DELETE FROM Plot WHERE BookID = ? AND CAST(substr(plotcode, 2) AS INTEGER) BETWEEN 0 AND 100 "
                       "AND plotcode GLOB 'P[0-9]*'"));
    for (auto _ : state) {
        remove.reset();
        remove.bind(1, rig.book);
        if (!remove.exec()) {
            state.SkipWithError("the rows could not be deleted");
            return;
        }
        state.PauseTiming();
        if (!restoreBlock(db, rig.book, codes, rig.storedTree)) {
            state.SkipWithError("the rows could not be put back");
            return;
        }
        state.ResumeTiming();
    }
}

// The same rows deleted and the tree text stored in the book row, in one transaction: what a
// deletion must write at the least, since the tree is stored with it.
void BM_DeleteRowsAndStoreTreeFloor(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const QStringList codes = firstBlockCodes(rig.workspace.plotTree());
    tree::Tree parsed;
    tree::readTreeText(rig.storedTree, parsed);
    parsed.erase(parsed.begin());
    const QString smallerTree = tree::writeTreeText(parsed);
    store::Database& db = rig.workspace.database();
    store::Statement remove = db.prepare(
        QStringLiteral("DELETE FROM Plot WHERE BookID = ? AND CAST(substr(plotcode, 2) AS INTEGER) BETWEEN 0 AND 100 "
                       "AND plotcode GLOB 'P[0-9]*'"));
    store::Statement storeTree = db.prepare(QStringLiteral("UPDATE book SET treeplot = ? WHERE idx = ?"));
    for (auto _ : state) {
        {
            store::Transaction transaction(db);
            remove.reset();
            remove.bind(1, rig.book);
            storeTree.reset();
            storeTree.bind(1, smallerTree);
            storeTree.bind(2, rig.book);
            if (!remove.exec() || !storeTree.exec() || !transaction.commit()) {
                state.SkipWithError("the rows could not be deleted");
                return;
            }
        }
        state.PauseTiming();
        if (!restoreBlock(db, rig.book, codes, rig.storedTree)) {
            state.SkipWithError("the rows could not be put back");
            return;
        }
        state.ResumeTiming();
    }
}

constexpr int repetitions = 9;
BENCHMARK(BM_LoadPlotTree)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadPlotTreeTextFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeletePlotWithSubPlots)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteRowsFloor)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteRowsAndStoreTreeFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    inkhaven::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    return bench::runOnCopyOfLargeDatabase(argc, argv, copyFolder());
}
