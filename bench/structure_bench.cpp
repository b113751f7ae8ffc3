// The chapter and scene tree of the largest book (1,000 chapters, 10,000 scenes): loading it
// with the whole-tree sort, storing it, and selecting a scene near its end, each against a
// floor measured in the same run: the tree-text functions alone for loading and storing, and
// a plain prepared SELECT of one scene by its code for selecting.
//
// The benchmark stores trees, so it works on a copy of the large database.
#include "largedatabase.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/treetext.h"
#include "store/workspace.h"
#include "structure/chapterscenepage.h"
#include "structure/structuretreemodel.h"
#include "structure/structuretreeview.h"
#include "ui/bookevents.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"

#include <QApplication>
#include <QFile>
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

// The largest book's stored tree, cut to its first chapters (all of them for 0).
QString treeOfChapters(const QString& full, int chapters) {
    if (chapters <= 0)
        return full;
    store::Tree tree;
    store::readTreeText(full, tree);
    tree.resize(qMin(tree.size(), size_t(chapters)));
    return store::writeTreeText(tree);
}

// The Chapter/Scene page on the copy, on the largest book, shown as in the window.
struct PageRig {
    store::Workspace workspace;
    bench::SilentPrompter prompter{true};
    QPlainTextEdit scratchArea;
    ui::ScratchArea scratch{&scratchArea};
    ui::BookEvents events;
    ui::PageContext context{workspace, prompter, scratch, events};
    std::unique_ptr<structure::ChapterScenePage> page;
    QString fullTree;

    bool open(int chapters = 0) {
        workspace.setProgramFolder(copyFolder().path());
        if (!workspace.open())
            return false;
        store::TableView& book = workspace.book();
        book.first();
        fullTree = book.text(QStringLiteral("treeplotsection"));
        if (chapters > 0) {
            book.setValue(QStringLiteral("treeplotsection"), treeOfChapters(fullTree, chapters));
            book.post();
        }
        workspace.setSectionFilter(book.value(QStringLiteral("idx")));
        page = std::make_unique<structure::ChapterScenePage>(context);
        page->resize(800, 600);
        page->show();
        Q_EMIT events.treesRebuild();
        page->pageShown();
        QApplication::processEvents();
        return true;
    }
    ~PageRig() {
        // Leave the largest book's tree as the generator wrote it for the next benchmark.
        if (workspace.isOpen() && !fullTree.isEmpty()) {
            workspace.book().first();
            workspace.book().setValue(QStringLiteral("treeplotsection"), fullTree);
            workspace.book().post();
        }
    }
};

void BM_LoadAndSortTree(benchmark::State& state) {
    PageRig rig;
    if (!rig.open(int(state.range(0)))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    for (auto _ : state) {
        rig.page->loadsectiontreedata();
        rig.page->treeModel().sortAll();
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
    store::Tree tree;
    for (auto _ : state) {
        store::readTreeText(text, tree);
        benchmark::DoNotOptimize(tree.size());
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
    store::Tree tree;
    store::readTreeText(rig.workspace.book().text(QStringLiteral("treeplotsection")), tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(store::writeTreeText(tree).size());
}

// Each round shows one of two scenes near the end, so the scene row and its cast really change.
void BM_SelectSceneNearEnd(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    structure::StructureTreeModel& model = rig.page->treeModel();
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
BENCHMARK(BM_LoadAndSortTree) TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTreeTextFloor) TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTree) TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteTreeTextFloor) TREE_SIZES->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectSceneNearEnd)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectSceneByCodeFloor)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString error = bench::ensureLargeDatabase();
    if (!error.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!copyFolder().isValid() ||
        !QFile::copy(bench::largeDatabasePath(), copyFolder().filePath(QStringLiteral("inkhavendata.mdb")))) {
        fprintf(stderr, "cannot copy the large database\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
