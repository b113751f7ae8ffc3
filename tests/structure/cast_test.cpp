// The scene's cast list on the "char Include" tab.
#include "structurewindow.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using inkhaven::testing::lines;
using inkhaven::testing::StructureWindow;
using inkhaven::testing::typeOver;

namespace {
// A book "Saga" with characters Ann and Bob, one chapter and two scenes, plus a stored tree that
// puts both scenes under "Ch 1"; `scene` keeps the key of "Sc 1".
struct CastWindow : StructureWindow {
    qint64 book = 0;
    qint64 scene = 0;
    CastWindow() {
        book = fixture().book(QStringLiteral("Saga"));
        fixture().character(book, QStringLiteral("Ann"));
        fixture().character(book, QStringLiteral("Bob"));
        fixture().chapter(book, QStringLiteral("Ch 1"));
        scene = fixture().scene(book, QStringLiteral("Sc 1"));
        fixture().scene(book, QStringLiteral("Sc 2"));
        fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1", "\tSc 2"}));
    }
    void openCastTab() {
        auto* tabs = control<QTabWidget>("SceneTabs");
        tabs->setCurrentWidget(control<QWidget>("TabSheet15"));
    }
    // Reads one scene's cast straight from the database in insertion order, duplicates included,
    // so checks do not depend on what the grid shows.
    QStringList cast(qint64 sceneKey) {
        return fixture().column(QStringLiteral("SELECT charname FROM section_char WHERE SectionID = ? ORDER BY rowid"),
                                {sceneKey});
    }
};
} // namespace

TEST(SceneCast, AddingAndDeletingCharactersOfTheSceneShown) {
    CastWindow w;
    w.startOn(w.book);
    QSignalSpy recount(&w.workspace(), &inkhaven::store::Workspace::statisticsRecount);
    w.clickNode({"Ch 1", "Sc 1"});
    w.openCastTab();
    QComboBox* pick = w.combo("ComboBox6");
    EXPECT_EQ(pick->currentText(), QStringLiteral("<Select>"));
    // With two items and item 1 being Bob, item 0 is Ann, and "<Select>" is only the edit text,
    // not an item.
    ASSERT_EQ(pick->count(), 2);
    EXPECT_EQ(pick->itemText(1), QStringLiteral("Bob"));
    EXPECT_FALSE(w.enabled("ToolButton57")) << "nothing to delete yet";

    w.click(QStringLiteral("ToolButton55")); // "<Select>" adds nothing
    EXPECT_TRUE(w.cast(w.scene).isEmpty());
    pick->setCurrentIndex(0);
    w.click(QStringLiteral("ToolButton55"));
    w.click(QStringLiteral("ToolButton55"));       // the same name again
    pick->setEditText(QStringLiteral("Stranger")); // typed, no such character
    w.click(QStringLiteral("ToolButton55"));
    // Adding skips neither a repeated name nor a typed name with no character row: Ann twice, then
    // Stranger.
    EXPECT_EQ(w.cast(w.scene), (QStringList{"Ann", "Ann", "Stranger"}));
    EXPECT_EQ(w.fixture().count(QStringLiteral("section_char"), QStringLiteral("bookID = ?"), {w.book}), 3);
    // One recount per stored name; the click on "<Select>" raised none.
    EXPECT_EQ(recount.size(), 3);
    EXPECT_TRUE(w.enabled("ToolButton57"));
    auto* grid = w.control<QTableView>("DBGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->columnWidth(0), 384);

    // The highlighted row is the one deleted.
    grid->selectRow(2);
    // Row 2 holds Stranger, the last name added, so both Ann rows stay and a fourth recount
    // follows.
    w.click(QStringLiteral("ToolButton57"));
    EXPECT_EQ(w.cast(w.scene), (QStringList{"Ann", "Ann"}));
    EXPECT_EQ(recount.size(), 4);

    // Ctrl+Delete in the grid asks first.
    grid->setFocus();
    // The two answers are used in order: the first Ctrl+Delete is declined and removes nothing,
    // the second is accepted and removes one row.
    w.prompter().confirmAnswers = {false, true};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.cast(w.scene).size(), 2);
    EXPECT_EQ(w.prompter().said.back().text, QStringLiteral("Delete record?"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.cast(w.scene).size(), 1);

    // The other scene's list is its own.
    w.clickNode({"Ch 1", "Sc 2"});
    // Sc 2 has no cast rows, so the grid empties and the delete button turns off again.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(w.enabled("ToolButton57"));
}

// The tab is hidden while a new scene has no row to attach characters to.
TEST(SceneCast, HiddenWhileANewSceneIsEntered) {
    CastWindow w;
    w.startOn(w.book);
    w.clickNode({"Ch 1", "Sc 1"});
    auto* tabs = w.control<QTabWidget>("SceneTabs");
    const int castTab = tabs->indexOf(w.control<QWidget>("TabSheet15"));
    // Between starting the new scene and ToolButton45 storing it, the scene has no row for cast
    // rows to point to, so the tab is hidden.
    w.click(QStringLiteral("ToolButton42"));
    EXPECT_FALSE(tabs->isTabVisible(castTab));
    typeOver(w.line("sectioncode_ed"), QStringLiteral("Sc 3"));
    w.click(QStringLiteral("ToolButton45"));
    EXPECT_TRUE(tabs->isTabVisible(castTab));
    // The new scene is shown: characters go to it.
    w.openCastTab();
    w.combo("ComboBox6")->setCurrentIndex(1);
    w.click(QStringLiteral("ToolButton55"));
    // The join proves the character went to "Sc 3", the scene just stored, not to "Sc 1" shown
    // before it.
    EXPECT_EQ(
        w.fixture().column(QStringLiteral("SELECT s.no FROM section_char c JOIN sectionx s ON s.idx = c.SectionID")),
        QStringList{QStringLiteral("Sc 3")});
}

TEST(SceneCast, DeletingASceneDeletesItsCastRows) {
    CastWindow w;
    // "Sc 9" lies outside the stored tree; its Ann row shows that only the deleted scene's cast
    // goes.
    const qint64 other = w.fixture().scene(w.book, QStringLiteral("Sc 9"));
    w.fixture().cast(w.book, w.scene, QStringLiteral("Ann"));
    w.fixture().cast(w.book, w.scene, QStringLiteral("Bob"));
    w.fixture().cast(w.book, other, QStringLiteral("Ann"));
    w.startOn(w.book);
    w.clickNode({"Ch 1", "Sc 1"});
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton44"));
    EXPECT_EQ(w.prompter().said.back().text, QStringLiteral("Delete this scene?"));
    EXPECT_TRUE(w.cast(w.scene).isEmpty());
    EXPECT_EQ(w.cast(other), QStringList{QStringLiteral("Ann")});
    EXPECT_EQ(w.fixture().count(QStringLiteral("sectionx"), QStringLiteral("no = 'Sc 1'")), 0);
    // The deleted scene's line also leaves the stored tree, so only "Sc 2" remains under "Ch 1".
    EXPECT_EQ(w.storedTree(w.book), lines({"Ch 1", "\tSc 2"}));
}
