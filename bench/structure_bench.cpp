// The chapter and scene tree of the largest book (1,000 chapters, 10,000 scenes; ten times as
// many with INKHAVEN_BENCH_SCALE=10): loading it with the whole-tree sort, storing it, selecting
// a scene near its end, deleting a chapter and showing the page for the first time, each against
// a floor measured in the same run: the tree-text functions alone for loading, storing and the
// first showing, the indexed SELECTs of one scene by its code and of its cast rows for
// selecting, and the same DELETE statements alone for deleting.
//
// The benchmark stores trees, so it works on a copy of the large database.
#include "largedatabase.h"
#include "widgetbenchmain.h"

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
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "pagecontextrig.h"

#include <array>
#include <limits>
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

// The last two scenes of the last chapter in the page's sorted tree.
std::array<QModelIndex, 2> scenesNearEnd(tree::CodeTreeModel& model) {
    const QModelIndex lastChapter = model.index(model.rowCount() - 1, 0);
    return {model.index(model.rowCount(lastChapter) - 1, 0, lastChapter),
            model.index(model.rowCount(lastChapter) - 2, 0, lastChapter)};
}

// Each round shows one of two scenes near the end, so the scene row and its cast really change.
void BM_SelectSceneNearEnd(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    const auto scenes = scenesNearEnd(rig.page->treeModel());
    // The first scene selected after the book reads the book's scenes once; measured are the
    // selections after it.
    for (const QModelIndex& scene : scenes) {
        rig.page->treeView().selectNode(scene);
        rig.page->treeview2select();
    }
    int round = 0;
    for (auto _ : state) {
        rig.page->treeView().selectNode(scenes[round++ % 2]);
        rig.page->treeview2select();
        benchmark::DoNotOptimize(rig.workspace.sectionChar().rowCount());
    }
    state.SetLabel(scenes[0].data().toString().toStdString());
}

void BM_SelectSceneByCodeFloor(benchmark::State& state) {
    QStringList codes;
    {
        PageRig rig;
        if (!rig.open()) {
            state.SkipWithError("cannot open the copy of the large database");
            return;
        }
        for (const QModelIndex& scene : scenesNearEnd(rig.page->treeModel()))
            codes << scene.data().toString();
    }
    store::Database db;
    if (!db.open(copyFolder().filePath(QStringLiteral("inkhavendata.mdb")),
                 QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    store::Statement first = db.prepare(QStringLiteral("SELECT min(idx) FROM book"));
    const qint64 book = first.next() ? first.integer(0) : 0;
    store::Statement select =
        db.prepare(QStringLiteral("SELECT rowid, * FROM sectionx WHERE BookID = ? AND no = ? ORDER BY rowid LIMIT 1"));
    store::Statement cast =
        db.prepare(QStringLiteral("SELECT rowid, * FROM section_char WHERE SectionID = ? ORDER BY rowid"));
    const auto readAll = [](store::Statement& statement, qint64& values) {
        while (statement.next())
            for (int c = 0; c < statement.columnCount(); ++c)
                values += statement.value(c).isValid();
    };
    int round = 0;
    for (auto _ : state) {
        select.reset();
        select.bind(1, book);
        select.bind(2, codes[round++ % 2]);
        qint64 values = 0;
        const bool found = select.next();
        const qint64 scene = found ? select.integer(0) : 0;
        if (found)
            for (int c = 0; c < select.columnCount(); ++c)
                values += select.value(c).isValid();
        cast.reset();
        cast.bind(1, scene);
        readAll(cast, values);
        benchmark::DoNotOptimize(values);
    }
    state.SetLabel(codes.value(0).toStdString());
}

// What selecting a scene shows, alone: plain Qt editors of the kinds the scene's sheet has (two
// line edits, four editable drop-downs, a memo, date and time editors with their greetings, a
// number box, the file link label) and a one-column grid of its cast, filled with the values of
// one of the two scenes read beforehand; no lookup, no tree, no cast view. The floor of the
// widget work, beside the floor of the database work above.
void BM_FillSceneEditorsFloor(benchmark::State& state) {
    struct Scene {
        QStringList texts;
        QDateTime start, end;
        qint64 words = 0;
        QStringList cast;
    };
    std::array<Scene, 2> scenes;
    {
        PageRig rig;
        if (!rig.open()) {
            state.SkipWithError("cannot open the copy of the large database");
            return;
        }
        const auto nodes = scenesNearEnd(rig.page->treeModel());
        store::Database& db = rig.workspace.database();
        store::Statement select = db.prepare(
            QStringLiteral("SELECT rowid, no, title, plotcode, location, weather, mood, des, filelink, datestart, "
                           "dateend, wc FROM sectionx WHERE BookID = ? AND no = ? ORDER BY rowid LIMIT 1"));
        store::Statement cast =
            db.prepare(QStringLiteral("SELECT charname FROM section_char WHERE SectionID = ? ORDER BY rowid"));
        for (size_t i = 0; i < scenes.size(); ++i) {
            select.reset();
            select.bind(1, rig.workspace.currentBookKey());
            select.bind(2, nodes[i].data().toString());
            if (!select.next()) {
                state.SkipWithError("the scene is not stored");
                return;
            }
            for (int c = 1; c <= 8; ++c)
                scenes[i].texts << select.text(c);
            scenes[i].start = QDateTime::fromString(select.text(9), Qt::ISODate);
            scenes[i].end = QDateTime::fromString(select.text(10), Qt::ISODate);
            scenes[i].words = select.integer(11);
            cast.reset();
            cast.bind(1, select.integer(0));
            while (cast.next())
                scenes[i].cast << cast.text(0);
        }
    }
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    std::array<QLineEdit*, 2> lines{new QLineEdit, new QLineEdit};
    std::array<QComboBox*, 4> boxes{new QComboBox, new QComboBox, new QComboBox, new QComboBox};
    auto* memo = new QPlainTextEdit;
    std::array<QDateEdit*, 2> dates{new QDateEdit, new QDateEdit};
    std::array<QTimeEdit*, 2> times{new QTimeEdit, new QTimeEdit};
    std::array<QLabel*, 2> greetings{new QLabel, new QLabel};
    auto* words = new QSpinBox;
    words->setMaximum(std::numeric_limits<int>::max());
    auto* link = new QLabel;
    QStringListModel castModel;
    auto* grid = new QTableView;
    grid->setModel(&castModel);
    for (QLineEdit* line : lines)
        layout->addWidget(line);
    for (QComboBox* box : boxes) {
        box->setEditable(true);
        layout->addWidget(box);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{memo, dates[0], times[0], greetings[0], dates[1], times[1],
                                                      greetings[1], words, link, grid})
        layout->addWidget(w);
    sheet.resize(600, 700);
    sheet.show();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        const Scene& scene = scenes[size_t(round++ % 2)];
        lines[0]->setText(scene.texts[0]);
        lines[1]->setText(scene.texts[1]);
        for (size_t b = 0; b < boxes.size(); ++b)
            boxes[b]->setEditText(scene.texts[int(b) + 2]);
        memo->setPlainText(scene.texts[6]);
        link->setText(scene.texts[7]);
        for (size_t d = 0; d < 2; ++d) {
            const QDateTime& at = d == 0 ? scene.start : scene.end;
            dates[d]->setDate(at.date());
            times[d]->setTime(at.time());
            greetings[d]->setText(at.toString());
        }
        words->setValue(int(scene.words));
        castModel.setStringList(scene.cast);
        grid->setCurrentIndex(castModel.index(0, 0));
        benchmark::DoNotOptimize(castModel.rowCount());
    }
}

// Deleting the last chapter of the tree with its scenes and their cast rows, as the page does it
// (the rows through the views, the tree stored, in one transaction). Every chapter of the
// largest book has 10 scenes with 5 cast rows each.
void BM_DeleteChapter(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    tree::CodeTreeModel& model = rig.page->treeModel();
    for (auto _ : state) {
        state.PauseTiming();
        const int chapters = model.rowCount();
        const QModelIndex chapter = model.index(chapters - 1, 0);
        const int scenes = model.rowCount(chapter);
        rig.page->treeView().selectNode(chapter);
        rig.page->treeview2select();
        state.ResumeTiming();
        rig.page->delchapter();
        state.PauseTiming();
        if (model.rowCount() != chapters - 1 || scenes != 10) {
            state.SkipWithError("the chapter was not deleted, or it had not 10 scenes");
            return;
        }
        state.ResumeTiming();
    }
}

// The same DELETE statements alone, in one transaction: the cast rows of every scene of the last
// chapter still there, the scene rows and the chapter row, each by its key. With a second
// argument of 1 the transaction also stores a tree text as large as the book's in the book row,
// as the page does: the floor of a deletion that keeps the stored tree in step.
void BM_DeleteChapterStatementsFloor(benchmark::State& state) {
    const bool storeTree = state.range(0) != 0;
    store::Database db;
    if (!db.open(copyFolder().filePath(QStringLiteral("inkhavendata.mdb")),
                 QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    store::Statement first = db.prepare(QStringLiteral("SELECT min(idx), treeplotsection FROM book"));
    const qint64 book = first.next() ? first.integer(0) : 0;
    tree::Tree chapters;
    tree::readTreeText(first.text(1), chapters);
    store::Statement chapterKey =
        db.prepare(QStringLiteral("SELECT rowid FROM chapter WHERE bookID = ? AND no = ? ORDER BY rowid LIMIT 1"));
    store::Statement sceneKey =
        db.prepare(QStringLiteral("SELECT rowid FROM sectionx WHERE BookID = ? AND no = ? ORDER BY rowid LIMIT 1"));
    store::Statement castKeys =
        db.prepare(QStringLiteral("SELECT rowid FROM section_char WHERE SectionID = ? ORDER BY rowid"));
    store::Statement deleteCast = db.prepare(QStringLiteral("DELETE FROM section_char WHERE rowid = ?"));
    store::Statement deleteScene = db.prepare(QStringLiteral("DELETE FROM sectionx WHERE rowid = ?"));
    store::Statement deleteChapter = db.prepare(QStringLiteral("DELETE FROM chapter WHERE rowid = ?"));
    store::Statement updateTree = db.prepare(QStringLiteral("UPDATE book SET treeplotsection = ? WHERE rowid = ?"));
    const QString treeText = first.text(1);
    const auto keyOf = [book](store::Statement& select, const QString& code) {
        select.reset();
        select.bind(1, book);
        select.bind(2, code);
        return select.next() ? select.integer(0) : 0;
    };
    const auto run = [](store::Statement& del, qint64 key) {
        del.reset();
        del.bind(1, key);
        return del.exec();
    };
    // From the first chapter on (the page deletes from the last), so both delete rows that exist;
    // every repetition goes on where the one before stopped.
    static size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (next >= chapters.size()) {
            state.SkipWithError("no chapter left");
            return;
        }
        const tree::TreeNode& chapter = chapters[next++];
        const qint64 chapterRow = keyOf(chapterKey, chapter.text);
        std::vector<std::pair<qint64, QList<qint64>>> scenes;
        for (const tree::TreeNode& scene : chapter.children) {
            const qint64 sceneRow = keyOf(sceneKey, scene.text);
            QList<qint64> cast;
            castKeys.reset();
            castKeys.bind(1, sceneRow);
            while (castKeys.next())
                cast << castKeys.integer(0);
            scenes.emplace_back(sceneRow, cast);
        }
        state.ResumeTiming();
        store::Transaction transaction(db);
        bool ok = transaction.isActive();
        for (const auto& [sceneRow, cast] : scenes) {
            for (qint64 castRow : cast)
                ok = ok && run(deleteCast, castRow);
            ok = ok && run(deleteScene, sceneRow);
        }
        ok = ok && run(deleteChapter, chapterRow);
        if (storeTree) {
            updateTree.reset();
            updateTree.bind(1, treeText);
            updateTree.bind(2, book);
            ok = ok && updateTree.exec();
        }
        ok = ok && transaction.commit();
        if (!ok || chapterRow == 0 || scenes.size() != 10) {
            state.SkipWithError("a DELETE failed, or the chapter had not 10 scenes");
            return;
        }
    }
}

// The page built and shown for the first time on the largest book, until it is drawn, as when
// the author first turns to it: the tree read, sorted and shown.
void BM_FirstShowOfPage(benchmark::State& state) {
    PageRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the copy of the large database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        rig.page.reset();
        // The rows of the book read anew, as they are when a book has just been selected.
        rig.workspace.selectBook();
        QApplication::processEvents();
        state.ResumeTiming();
        rig.page = std::make_unique<structure::ChapterScenePage>(rig.context);
        rig.page->resize(800, 600);
        rig.page->show();
        rig.page->pageShown();
        QApplication::processEvents();
        benchmark::DoNotOptimize(rig.page->treeModel().rowCount());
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
BENCHMARK(BM_FillSceneEditorsFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteChapter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteChapterStatementsFloor)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstShowOfPage)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    inkhaven::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    return bench::runOnCopyOfLargeDatabase(argc, argv, copyFolder());
}
