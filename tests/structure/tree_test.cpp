// The chapter and scene tree: loading, sorting, selecting, dragging and the stored text.
#include "structurewindow.h"

#include "store/tableview.h"
#include "store/workspace.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

using inkhaven::testing::StructureWindow;
using inkhaven::testing::typeOver;
using Tone = inkhaven::ui::Prompter::Tone;
using inkhaven::testing::lines;

namespace {
// The mouse moving over the tree with no button down, as the menu's drag follows it.
void moveMouse(QWidget* viewport, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// Starts the menu's "Drag" and drops on the node's text, moving the mouse there first.
void dragTo(StructureWindow& w, const QStringList& target) {
    w.action("Drag2")->trigger();
    const QModelIndex index = w.node(target);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        w.tree().expand(parent);
    const QRect rect = w.tree().visualRect(index);
    const QPoint point(rect.left() + w.tree().iconSize().width() + 8, rect.center().y());
    moveMouse(w.tree().viewport(), point + QPoint(0, 30));
    moveMouse(w.tree().viewport(), point);
    QTest::mouseClick(w.tree().viewport(), Qt::LeftButton, Qt::NoModifier, point);
}
} // namespace

TEST(ChapterSceneTree, LoadsCollapsedInStoredOrderAndSortsWhenThePageIsShown) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 2", "\tSc 1", "Ch 10", "Ch 1"}));
    ASSERT_TRUE(w.start());
    w.selectBook(book);
    EXPECT_EQ(w.treeText(), lines({"Ch 2", "\tSc 1", "Ch 10", "Ch 1"}));
    EXPECT_FALSE(w.tree().isExpanded(w.node({"Ch 2"})));
    w.showStructurePage();
    // Digits compare as characters: "Ch 10" comes before "Ch 2".
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "Ch 10", "Ch 2", "\tSc 1"}));
    EXPECT_EQ(w.storedTree(book), lines({"Ch 2", "\tSc 1", "Ch 10", "Ch 1"})) << "showing the page stores nothing";
    w.action("ReSort1")->trigger();
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 10", "Ch 2", "\tSc 1"}));
    // Chapters carry the chapter icon, scenes the scene icon.
    const QIcon chapterIcon = qvariant_cast<QIcon>(w.node({"Ch 1"}).data(Qt::DecorationRole));
    const QIcon sceneIcon = qvariant_cast<QIcon>(w.node({"Ch 2", "Sc 1"}).data(Qt::DecorationRole));
    EXPECT_NE(chapterIcon.cacheKey(), sceneIcon.cacheKey());
}

TEST(ChapterSceneTree, SelectingANodeShowsItsRecordOnItsTab) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Dawn")}});
    f.scene(book, QStringLiteral("Sc 1"),
            {{QStringLiteral("title"), QStringLiteral("Harbour")}, {QStringLiteral("mood"), QStringLiteral("Tense")}});
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
    w.startOn(book);
    auto* tabs = w.control<QTabWidget>("ChapterSceneTabs");
    w.clickNode({"Ch 1"});
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("ChapterSheet"));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(w.control<QWidget>("SceneSheet"))));
    EXPECT_EQ(w.line("chaptitle_ed")->text(), QStringLiteral("Dawn"));
    EXPECT_TRUE(w.action("NewChapter1")->isEnabled());

    w.clickNode({"Ch 1", "Sc 1"});
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("SceneSheet"));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(w.control<QWidget>("ChapterSheet"))));
    EXPECT_EQ(w.line("sectiontitle_ed")->text(), QStringLiteral("Harbour"));
    EXPECT_EQ(w.combo("ComboBox5")->currentText(), QStringLiteral("Tense"));
    EXPECT_FALSE(w.action("NewChapter1")->isEnabled());

    // A click, the typing discarded when asked, shows the stored record again.
    typeOver(w.line("sectiontitle_ed"), QStringLiteral("typed"));
    w.clickNode({"Ch 1", "Sc 1"});
    EXPECT_EQ(w.line("sectiontitle_ed")->text(), QStringLiteral("Harbour"));
    EXPECT_FALSE(w.enabled("ToolButton45"));
}

// Dropping three scenes of two chapters onto a third moves them all, in the order they were
// selected; a chapter in the selection stays where it is.
TEST(ChapterSceneTree, DraggingScenesOfTwoChaptersOntoAThird) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"),
                        lines({"Ch 1", "\tSc 1", "\tSc 2", "Ch 2", "\tSc 3", "\tSc 4", "Ch 3"}));
    w.startOn(book);
    w.clickNode({"Ch 2", "Sc 3"});
    w.clickNode({"Ch 1", "Sc 2"}, Qt::ControlModifier);
    w.clickNode({"Ch 1"}, Qt::ControlModifier);
    w.clickNode({"Ch 1", "Sc 1"}, Qt::ControlModifier);
    dragTo(w, {"Ch 3"});
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2", "\tSc 4", "Ch 3", "\tSc 3", "\tSc 2", "\tSc 1"}));
    EXPECT_TRUE(w.tree().isExpanded(w.node({"Ch 3"})));
    EXPECT_FALSE(w.tree().isExpanded(w.node({"Ch 1"}))) << "a parent left without children is collapsed";
    EXPECT_EQ(w.control<QListWidget>("ListBox1")->count(), 0);

    // A drop on a scene nests the dragged scene under it.
    w.clickNode({"Ch 2", "Sc 4"});
    dragTo(w, {"Ch 3", "Sc 1"});
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2", "Ch 3", "\tSc 3", "\tSc 2", "\tSc 1", "\t\tSc 4"}));
}

// A drop onto the dragged node's own descendant moves nothing, but the tree is still stored.
TEST(ChapterSceneTree, DroppingOntoAnOwnDescendantChangesNothing) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    // Stored with blanks for the levels, so a store shows in the text.
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n Sc 1\r\n  Sc 1a\r\n"));
    w.startOn(book);
    w.clickNode({"Ch 1", "Sc 1"});
    dragTo(w, {"Ch 1", "Sc 1", "Sc 1a"});
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "\tSc 1", "\t\tSc 1a"}));
    // A drop beside the nodes, right of any text, does nothing at all.
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QString());
    w.clickNode({"Ch 1", "Sc 1", "Sc 1a"});
    w.action("Drag2")->trigger();
    const QRect rect = w.tree().visualRect(w.node({"Ch 1"}));
    const QPoint beside(w.tree().viewport()->width() - 4, rect.center().y());
    moveMouse(w.tree().viewport(), beside + QPoint(0, 30));
    moveMouse(w.tree().viewport(), beside);
    QTest::mouseClick(w.tree().viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "\tSc 1", "\t\tSc 1a"}));
    EXPECT_TRUE(w.storedTree(book).isEmpty());
}

// A stored text with a bad line shows the error and the part read before it; that part is
// stored over the author's text only after the author agrees. A record is saved with its tree or
// not at all: kept, the text keeps the record unsaved, its edit still there for another try.
TEST(ChapterSceneTree, APartlyReadTreeIsStoredOnlyWhenTheAuthorAgrees) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"));
    const QString damaged = lines({"Ch 1", "\tSc 1", "\t\t\tSc 9", "Ch 2"});
    f.setTree(book, QStringLiteral("treeplotsection"), damaged);
    ASSERT_TRUE(w.start());
    w.prompter().clear();
    w.selectBook(book);
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_EQ(w.prompter().said.back().tone, Tone::Refusal);
    EXPECT_TRUE(w.prompter().said.back().text.contains(QStringLiteral("Invalid level (3) for item \"Sc 9\"")));
    w.showStructurePage();
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "\tSc 1"}));

    w.clickNode({"Ch 1"});
    w.prompter().confirmAnswers = {false};
    typeOver(w.line("chaptitle_ed"), QStringLiteral("Dawn"));
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_EQ(w.prompter().said.back().kind, inkhaven::testing::TestPrompter::Kind::Confirm);
    EXPECT_TRUE(f.value(QStringLiteral("SELECT title FROM chapter")).toString().isEmpty());
    EXPECT_EQ(w.storedTree(book), damaged);
    EXPECT_EQ(w.line("chaptitle_ed")->text(), QStringLiteral("Dawn"));

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT title FROM chapter")).toString(), QStringLiteral("Dawn"));
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "\tSc 1"}));
    w.prompter().clear();
    w.action("ReSort1")->trigger();
    EXPECT_TRUE(w.prompter().said.empty()) << "asked once only";
}

TEST(ChapterSceneTree, TheStoredTreeSurvivesARestart) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.startOn(book);
    w.newChapter(QStringLiteral("Ch 1"));
    w.newScene(QStringLiteral("Sc 1"));
    w.newScene(QStringLiteral("Sc 2"));
    w.window().shutDown();
    ASSERT_TRUE(w.window().startUp());
    w.selectBook(book);
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "\tSc 1", "\tSc 2"}));
    w.clickNode({"Ch 1", "Sc 2"});
    EXPECT_EQ(w.line("sectioncode_ed")->text(), QStringLiteral("Sc 2"));
}

// Another book's tree replaces the tree, and the editors no longer show the old book's record.
TEST(ChapterSceneTree, ChangingTheBookShowsItsTreeAndNothingOfTheOldBook) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 one = f.book(QStringLiteral("One"));
    const qint64 two = f.book(QStringLiteral("Two"));
    f.chapter(one, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Dawn")}});
    f.chapter(two, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Other")}});
    f.setTree(one, QStringLiteral("treeplotsection"), lines({"Ch 1"}));
    f.setTree(two, QStringLiteral("treeplotsection"), lines({"Ch 1", "Ch 9"}));
    w.startOn(one);
    w.clickNode({"Ch 1"});
    typeOver(w.line("chaptitle_ed"), QStringLiteral("typed"));
    w.selectBook(two);
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "Ch 9"}));
    EXPECT_TRUE(w.line("chaptitle_ed")->text().isEmpty());
    EXPECT_FALSE(w.enabled("ChapterTabs"));
    EXPECT_FALSE(w.enabled("ToolButton39"));
    w.clickNode({"Ch 1"});
    EXPECT_EQ(w.line("chaptitle_ed")->text(), QStringLiteral("Other"));
    EXPECT_EQ(f.column(QStringLiteral("SELECT title FROM chapter ORDER BY idx")),
              (QStringList{QStringLiteral("Dawn"), QStringLiteral("Other")}));
}

// A new book on the Book page has no structure: the page shows none, and the old book's tree is
// never stored into it.
TEST(ChapterSceneTree, ANewBookShowsAnEmptyTree) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "Ch 2"}));
    w.startOn(book);
    EXPECT_EQ(w.model().rowCount(), 2);
    w.showPage(QStringLiteral("TabSheet1"));
    ASSERT_TRUE(w.workspace().book().append());
    w.showStructurePage();
    EXPECT_TRUE(w.model().isEmpty());
    EXPECT_FALSE(w.tree().isEnabled());
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2"}));
}

// A stored line longer than any code column holds (here ten million characters) is damage: the
// tree stops before it with the usual message, and the line is never laid out as a node, which
// would freeze the window each time the page is shown.
TEST(ChapterSceneTree, ALineLongerThanACodeIsDamageNotANode) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.setTree(book, QStringLiteral("treeplotsection"),
              QStringLiteral("Ch 1\r\n") + QString(10'000'000, QLatin1Char('x')) + QStringLiteral("\r\nCh 2\r\n"));
    ASSERT_TRUE(w.start());
    w.prompter().clear();
    w.selectBook(book);
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].tone, Tone::Refusal);
    EXPECT_TRUE(w.prompter().said[0].text.contains(QStringLiteral("longer than 255 characters")))
        << w.prompter().said[0].text.left(300).toStdString();
    EXPECT_LT(w.prompter().said[0].text.size(), 1000) << "the message names the line by its beginning only";
    w.showStructurePage();
    EXPECT_EQ(w.treeText(), lines({"Ch 1"}));
    // A code of exactly the column's length is still a node.
    const QString longest(255, QLatin1Char('y'));
    f.setTree(book, QStringLiteral("treeplotsection"), longest + QStringLiteral("\r\n"));
    ASSERT_TRUE(w.workspace().book().refresh());
    w.prompter().clear();
    w.selectBook(book);
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
    EXPECT_EQ(w.treeText(), longest + QStringLiteral("\r\n"));
}

// The tree keeps room for its codes: a scene's code is readable beside its icon when the page
// starts and after the scene's editors (wider than the chapter's) are shown, in a window at
// its smallest.
TEST(ChapterSceneTree, StaysWideEnoughForItsCodesWhenASceneIsShown) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Chapter 12"));
    w.fixture().scene(book, QStringLiteral("Scene 12.345"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Chapter 12", "\tScene 12.345"}));
    w.startOn(book);
    w.window().resize(w.window().minimumSize());
    const auto codeFits = [&w](const QStringList& path) {
        const QModelIndex index = w.node(path);
        const QRect rect = w.tree().visualRect(index);
        const int textEnd = rect.left() + w.tree().iconSize().width() + 8 +
                            w.tree().fontMetrics().horizontalAdvance(index.data().toString());
        return textEnd <= w.tree().viewport()->width();
    };
    w.tree().expandAll();
    QApplication::processEvents();
    EXPECT_TRUE(codeFits({"Chapter 12", "Scene 12.345"}));
    w.clickNode({"Chapter 12", "Scene 12.345"});
    QApplication::processEvents();
    ASSERT_TRUE(w.page().sectionisnew() || w.line("sectioncode_ed")->text() == QStringLiteral("Scene 12.345"));
    EXPECT_TRUE(codeFits({"Chapter 12", "Scene 12.345"})) << "tree width " << w.tree().width();
}
