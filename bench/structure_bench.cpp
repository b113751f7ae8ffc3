// The chapter and scene tree of the largest book (1,000 chapters, 10,000 scenes): loading it
// with the whole-tree sort, storing it, and selecting a scene near its end, each against a
// floor measured in the same run: the tree-text functions alone for loading and storing, and
// a plain prepared SELECT of one scene by its code for selecting.
//
// The benchmark stores trees, so it works on a copy of the large database.
#include "benchmain.h"
#include "largedatabase.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "structure/chapterorder.h"
#include "structure/chapterscenepage.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
#include "tree/treetext.h"
#include "ui/page.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "pagecontextrig.h"

#include <memory>

using namespace inkhaven;

namespace {

QTemporaryDir& copyFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The largest book's stored tree, cut to its first chapters (all of them for 0).
QString treeOfChapters(const QString& full, int chapters) {
    if (chapters <= 0)
        return full;
    tree::Tree cut;
    tree::readTreeText(full, cut);
    cut.resize(qMin(cut.size(), size_t(chapters)));
    return tree::writeTreeText(cut);
}

// The Chapter/Scene page on the copy, on the largest book, shown as in the window.
struct PageRig : bench::PageContextRig {
    PageRig() : PageContextRig(true) {}
    std::unique_ptr<structure::ChapterScenePage> page;
    QString fullTree;

    bool open(int chapters = 0) {
        workspace.setProgramFolder(copyFolder().path());
        if (!workspace.open())
            return false;
        store::TableView& book = workspace.book();
        if (!book.first())
            return false;
        fullTree = book.text(QStringLiteral("treeplotsection"));
        if (chapters > 0 &&
            !(book.setValue(QStringLiteral("treeplotsection"), treeOfChapters(fullTree, chapters)) && book.post()))
            return false;
        page = std::make_unique<structure::ChapterScenePage>(context);
        page->resize(800, 600);
        page->show();
        workspace.selectBook();
        page->pageShown();
        QApplication::processEvents();
        return true;
    }
    ~PageRig() {
        // Leave the largest book's tree as the generator wrote it for the next benchmark.
        store::TableView& book = workspace.book();
        if (workspace.isOpen() && !fullTree.isEmpty() &&
            !(book.first() && book.setValue(QStringLiteral("treeplotsection"), fullTree) && book.post()))
            qWarning("The largest book's tree could not be restored: %s", qPrintable(book.lastError()));
    }
};

void BM_LoadAndSortTree(benchmark::State& state) {
    PageRig rig;
    if (!rig.open(int(state.range(0)))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const structure::ChapterOrder order;
    for (auto _ : state) {
        rig.page->loadsectiontreedata();
        order.sortAll(rig.workspace.chapterTree());
        benchmark::DoNotOptimize(rig.page->treeModel().rowCount());
    }
    state.counters["nodes"] = rig.page->treeModel().tree().nodeCount();
}

void BM_ReadTreeTextFloor(benchmark::State& state) {
    PageRig rig;
    if (!rig.open(int(state.range(0)))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const QString text = rig.workspace.book().text(QStringLiteral("treeplotsection"));
    tree::Tree parsed;
    for (auto _ : state) {
        tree::readTreeText(text, parsed);
        benchmark::DoNotOptimize(parsed.size());
    }
}

void BM_SaveTree(benchmark::State& state) {
    PageRig rig;
    if (!rig.open(int(state.range(0)))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.page->savesectiontreedata());
    state.counters["nodes"] = rig.page->treeModel().tree().nodeCount();
}

void BM_WriteTreeTextFloor(benchmark::State& state) {
    PageRig rig;
    if (!rig.open(int(state.range(0)))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    tree::Tree parsed;
    tree::readTreeText(rig.workspace.book().text(QStringLiteral("treeplotsection")), parsed);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree::writeTreeText(parsed).size());
}

// Each round shows one of two scenes near the end, so the scene row and its cast really change.
void BM_SelectSceneNearEnd(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    tree::CodeTreeModel& model = rig.page->treeModel();
    const QModelIndex lastChapter = model.index(model.rowCount() - 1, 0);
    const QModelIndex scenes[] = {model.index(model.rowCount(lastChapter) - 1, 0, lastChapter),
                                  model.index(model.rowCount(lastChapter) - 2, 0, lastChapter)};
    int round = 0;
    for (auto _ : state) {
        rig.page->treeView().selectNode(scenes[round++ % 2]);
        rig.page->treeview2select();
        benchmark::DoNotOptimize(rig.workspace.sectionChar().rowCount());
    }
    state.SetLabel(scenes[0].data().toString().toStdString());
}

void BM_SelectSceneByCodeFloor(benchmark::State& state) {
    store::Database db;
    if (!db.open(copyFolder().filePath(QStringLiteral("inkhavendata.mdb")),
                 QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    store::Statement first = db.prepare(QStringLiteral("SELECT min(idx) FROM book"));
    const qint64 book = first.next() ? first.integer(0) : 0;
    store::Statement select = db.prepare(QStringLiteral("SELECT rowid, * FROM sectionx WHERE BookID = ? AND no = ?"));
    // The two scenes the page selects: the last two of the last chapter in sorted order.
    const QString codes[] = {QStringLiteral("Sc 9990"), QStringLiteral("Sc 9989")};
    int round = 0;
    for (auto _ : state) {
        select.reset();
        select.bind(1, book);
        select.bind(2, codes[round++ % 2]);
        qint64 values = 0;
        while (select.next())
            for (int c = 0; c < select.columnCount(); ++c)
                values += select.value(c).isValid();
        benchmark::DoNotOptimize(values);
    }
}

constexpr int repetitions = 9;
#define TREE_SIZES ->Arg(250)->Arg(500)->Arg(0)
BENCHMARK(BM_LoadAndSortTree)
TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTreeTextFloor)
TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTree) TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteTreeTextFloor)
TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectSceneNearEnd)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectSceneByCodeFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::runOnCopyOfLargeDatabase(argc, argv, copyFolder());
}
