// The Plot page as the author uses it: adding, checking codes, saving, deleting, copying, and
// rearranging the plot tree.
#include "plotwindow.h"
#include "treeof.h"

#include "store/workspace.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using inkhaven::testing::PlotWindow;
using inkhaven::testing::treeOf;
using inkhaven::testing::typeOver;
using Tone = inkhaven::ui::Prompter::Tone;
using Kind = inkhaven::testing::TestPrompter::Kind;

namespace {

// The exact refusal text for a duplicate code; tests compare against it whole.
const QString codeInUse = QStringLiteral("Code already in use! Please try another code!");

// A window on a book whose plots and tree are given.
struct Book {
    PlotWindow w;
    qint64 id = 0;
    // Makes a book named Saga and one plot per code, titled "T " plus the code (so P2 gets "T P2",
    // which later tests read back). It then stores the given text as the book's treeplot tree.
    Book(const QString& tree, std::initializer_list<const char*> plots) {
        id = w.fixture().book(QStringLiteral("Saga"));
        for (const char* code : plots)
            w.fixture().plot(id, QString::fromUtf8(code),
                             {{QStringLiteral("Title"), QStringLiteral("T ") + QString::fromUtf8(code)}});
        w.fixture().setTree(id, QStringLiteral("treeplot"), tree);
    }
    // Construction only fills the fixture; the page is shown on this book only when start is
    // called.
    void start() { w.startOn(id); }
};

// The mouse moving over the tree with no button down, as the menu's drag follows it.
void moveMouse(QWidget* viewport, const QPoint& point) {
    // The global position is mapped from the same viewport point, so both positions of the event
    // describe one spot.
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// The menu's "Drag" on the selected node, dropped at a point of the tree's viewport.
void dragTo(PlotWindow& w, const QPoint& point) {
    // Triggers Drag1 on the node already selected. The mouse then moves first 30 pixels below the
    // target and then onto it, before the left click at point ends the drag.
    w.action("Drag1")->trigger();
    moveMouse(w.tree().viewport(), point + QPoint(0, 30));
    moveMouse(w.tree().viewport(), point);
    QTest::mouseClick(w.tree().viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

TEST(PlotPage, ATreeThreeLevelsDeepIsBuiltStoredAndReadBackCollapsed) {
    Book b(QString(), {});
    b.start();
    EXPECT_FALSE(b.w.tree().isEnabled()) << "an empty tree is disabled";
    b.w.addPlot(QStringLiteral("P1"), QStringLiteral("Revenge"));
    // With the third argument true, addPlot adds a sub plot under the clicked node. Without it,
    // the plot is added at the clicked node's level, as P2 after P1 shows.
    b.w.clickNode({"P1"});
    b.w.addPlot(QStringLiteral("S1"), QStringLiteral("The letter"), true);
    b.w.clickNode({"P1", "S1"});
    b.w.addPlot(QStringLiteral("S1a"), QStringLiteral("The seal"), true);
    b.w.clickNode({"P1"});
    b.w.addPlot(QStringLiteral("P2"), QStringLiteral("Love"));
    const QString expected = treeOf({"P1", ".S1", "..S1a", "P2"});
    EXPECT_EQ(b.w.treeText(), expected);
    // Right after the adds, the shown tree, the stored tree and the codes in the database must all
    // agree.
    EXPECT_EQ(b.w.storedTree(b.id), expected);
    EXPECT_EQ(b.w.codes(b.id), (QStringList{"P1", "S1", "S1a", "P2"}));
    EXPECT_TRUE(b.w.prompter().said.empty()) << b.w.prompter().lastText().toStdString();

    // Selecting the book again reads the tree back from storage, and the nodes must come back
    // collapsed.
    b.w.selectBook(b.id);
    EXPECT_EQ(b.w.treeText(), expected);
    EXPECT_FALSE(b.w.tree().isExpanded(b.w.node({"P1"})));
    // A node three levels deep is still reachable by its path, and the editor then shows that
    // node's code and title.
    b.w.clickNode({"P1", "S1", "S1a"});
    EXPECT_EQ(b.w.code()->text(), QStringLiteral("S1a"));
    EXPECT_EQ(b.w.title()->text(), QStringLiteral("The seal"));
    // Every node shows the same picture.
    const auto picture = [&](const QStringList& path) {
        return qvariant_cast<QIcon>(b.w.node(path).data(Qt::DecorationRole)).cacheKey();
    };
    EXPECT_EQ(picture({"P1"}), picture({"P1", "S1", "S1a"}));
    EXPECT_EQ(b.w.tree().indentation(), 35);
}

TEST(PlotPage, CodesDifferingOnlyInCaseAreBothAllowed) {
    Book b(QString(), {});
    b.start();
    b.w.addPlot(QStringLiteral("A1"));
    // Codes that differ only in case are both kept, in the order they were added.
    b.w.addPlot(QStringLiteral("a1"));
    EXPECT_TRUE(b.w.prompter().said.empty()) << b.w.prompter().lastText().toStdString();
    EXPECT_EQ(b.w.codes(b.id), (QStringList{"A1", "a1"}));
    EXPECT_EQ(b.w.storedTree(b.id), treeOf({"A1", "a1"}));
}

// A used code is refused on leaving "Code" and on Save alike: the code is emptied and focused,
// the add goes on and nothing is stored.
TEST(PlotPage, AUsedCodeWhileAddingIsRefusedAndEmptied) {
    for (const bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "on Save" : "on leaving Code");
        Book b(treeOf({"P1"}), {"P1"});
        b.start();
        b.w.click(QStringLiteral("PlotCreateNew"));
        typeOver(b.w.code(), QStringLiteral("P1"));
        // Two ways to leave the duplicate code: F4, or moving on into the title field.
        if (bySave)
            b.w.pressF4();
        else
            b.w.enter(b.w.title());
        ASSERT_FALSE(b.w.prompter().said.empty());
        EXPECT_EQ(b.w.prompter().said.back().text, codeInUse);
        EXPECT_EQ(b.w.prompter().said.back().tone, Tone::Refusal);
        EXPECT_TRUE(b.w.code()->text().isEmpty());
        EXPECT_TRUE(b.w.code()->hasFocus());
        // After the refusal the page stays in adding mode with Save on, and the database keeps its
        // single plot.
        EXPECT_TRUE(b.w.page().adding());
        EXPECT_TRUE(b.w.enabled("PlotSave"));
        EXPECT_EQ(b.w.codes(b.id), QStringList{"P1"});
    }
}

TEST(PlotPage, CreateNewPlotKeepsTheShownCodeAndLeavingItUnchangedReportsIt) {
    Book b(treeOf({"P1"}), {"P1"});
    b.start();
    b.w.clickNode({"P1"});
    b.w.click(QStringLiteral("PlotCreateNew"));
    // Create New keeps the code of the selected node and puts the placeholder "<Plot Title>" in
    // the title. Because P1 is already used, leaving Code unchanged is refused at once.
    EXPECT_EQ(b.w.code()->text(), QStringLiteral("P1"));
    EXPECT_EQ(b.w.title()->text(), QStringLiteral("<Plot Title>"));
    // While adding, both create buttons and Delete are off.
    EXPECT_FALSE(b.w.enabled("PlotCreateNew"));
    EXPECT_FALSE(b.w.enabled("PlotCreateSub"));
    EXPECT_FALSE(b.w.enabled("PlotDelete"));
    EXPECT_TRUE(b.w.code()->hasFocus());
    b.w.enter(b.w.title());
    EXPECT_EQ(b.w.prompter().lastText(), codeInUse);
    EXPECT_TRUE(b.w.code()->text().isEmpty());
}

TEST(PlotPage, TheFirstPlotAddedAsASubPlotIsTopLevel) {
    Book b(QString(), {});
    b.start();
    // With no tree yet, Create Sub adds at the top level, as the stored tree with S1 alone shows
    // below.
    b.w.click(QStringLiteral("PlotCreateSub"));
    EXPECT_EQ(b.w.code()->text(), QStringLiteral("<Plot Code>"));
    // The placeholder is longer than a code can be: refused before it reaches the database.
    b.w.click(QStringLiteral("PlotSave"));
    EXPECT_EQ(b.w.prompter().said.back().tone, Tone::Refusal);
    EXPECT_TRUE(b.w.prompter().lastText().contains(QStringLiteral("too long")));
    EXPECT_TRUE(b.w.codes(b.id).isEmpty());
    // Once a real code is typed, the same Save stores S1 as the only node.
    typeOver(b.w.code(), QStringLiteral("S1"));
    b.w.click(QStringLiteral("PlotSave"));
    EXPECT_EQ(b.w.storedTree(b.id), treeOf({"S1"}));
    EXPECT_EQ(b.w.codes(b.id), QStringList{"S1"});
}

// Each row: what is typed, and a part of the refusal. Nothing reaches the database and the
// input stays to be corrected.
TEST(PlotPage, InputTheColumnsOrTheTreeCannotKeepIsRefusedWithAMessage) {
    struct Case {
        QString code;
        QString title;
        QString says;
    };
    // Each row breaks one limit: an empty code, an eleven-character code, a code with a leading
    // blank, and a 51-character title.
    const Case cases[] = {
        {QString(), QStringLiteral("T"), QStringLiteral("Please enter plot code!")},
        {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("T"), QStringLiteral("Code is too long")},
        {QStringLiteral(" P2"), QStringLiteral("T"), QStringLiteral("cannot begin with a blank")},
        {QStringLiteral("P2"), QString(51, QLatin1Char('t')), QStringLiteral("Title is too long")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        Book b(treeOf({"P1"}), {"P1"});
        b.start();
        b.w.click(QStringLiteral("PlotCreateNew"));
        // The title is typed first and the code is set last with setText, so Save meets both
        // fields exactly as the row gives them.
        typeOver(b.w.title(), c.title);
        b.w.code()->setText(c.code);
        b.w.click(QStringLiteral("PlotSave"));
        ASSERT_FALSE(b.w.prompter().said.empty());
        EXPECT_EQ(b.w.prompter().said.back().tone, Tone::Refusal);
        EXPECT_TRUE(b.w.prompter().lastText().contains(c.says)) << b.w.prompter().lastText().toStdString();
        EXPECT_EQ(b.w.codes(b.id), QStringList{"P1"});
        // The title still holding the row's text shows that the input is left for correction.
        EXPECT_EQ(b.w.title()->text(), c.title);
        EXPECT_TRUE(b.w.page().adding());
    }
}

// A store that fails leaves neither a record no node shows nor lost typing: the add goes on.
TEST(PlotPage, AFailedAddStoresNothingAndKeepsWhatTheAuthorTyped) {
    Book b(treeOf({"P1"}), {"P1"});
    b.start();
    // The trigger aborts any update of the book table with the message "disk full". The add writes
    // the book row, so the whole add fails, and the codes check below shows that no P2 plot stays
    // either.
    ASSERT_TRUE(b.w.fixture().database().execScript(QStringLiteral(
        "CREATE TRIGGER refuse_book BEFORE UPDATE ON book BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    b.w.addPlot(QStringLiteral("P2"), QStringLiteral("Kept"));
    ASSERT_FALSE(b.w.prompter().said.empty());
    // This failure comes as a plain Message rather than a Refusal, and carries the database's
    // text.
    EXPECT_EQ(b.w.prompter().said.back().kind, Kind::Message);
    EXPECT_TRUE(b.w.prompter().lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(b.w.codes(b.id), QStringList{"P1"});
    EXPECT_EQ(b.w.treeText(), treeOf({"P1"}));
    EXPECT_EQ(b.w.code()->text(), QStringLiteral("P2"));
    EXPECT_EQ(b.w.title()->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(b.w.page().adding());
    EXPECT_TRUE(b.w.enabled("PlotSave"));
}

TEST(PlotPage, AnEditChangesOnlyTheSelectedNodesPlotAndF4SavesOnlyWhileSaveIsOn) {
    Book b(treeOf({"P1", ".S1", "P2"}), {"P1", "S1", "P2"});
    b.start();
    // Nothing selected since the page was shown: typing begins no edit.
    b.w.enter(b.w.title());
    EXPECT_FALSE(b.w.enabled("PlotSave"));

    // With a node selected but nothing changed, F4 must do nothing: Save is still off and the
    // prompter says nothing.
    b.w.clickNode({"P1", "S1"});
    b.w.pressF4();
    EXPECT_TRUE(b.w.prompter().said.empty()) << "F4 with Save off saved";
    // Changing both title and code turns the page into Edit mode. F4 then stores both changes and
    // switches Save off.
    typeOver(b.w.title(), QStringLiteral("Renamed"));
    typeOver(b.w.code(), QStringLiteral("S9"));
    EXPECT_TRUE(b.w.enabled("PlotSave"));
    EXPECT_EQ(b.w.page().mode(), inkhaven::plot::PlotPage::Mode::Edit);
    b.w.pressF4();
    EXPECT_FALSE(b.w.enabled("PlotSave"));
    EXPECT_EQ(b.w.codes(b.id), (QStringList{"P1", "S9", "P2"}));
    EXPECT_EQ(b.w.fixture().value(QStringLiteral("SELECT Title FROM Plot WHERE plotcode = 'S9'")).toString(),
              QStringLiteral("Renamed"));
    // The new code reaches the stored tree as well: S9 keeps S1's place as a child of P1.
    EXPECT_EQ(b.w.storedTree(b.id), treeOf({"P1", ".S9", "P2"}));

    // After an add the new node is not selected: the editor shows no stored plot to change.
    b.w.clickNode({"P2"});
    b.w.addPlot(QStringLiteral("P3"));
    typeOver(b.w.title(), QStringLiteral("Lost"));
    EXPECT_FALSE(b.w.enabled("PlotSave"));
    // P2 keeps its stored title, so the typing that followed the add changed no plot.
    EXPECT_EQ(b.w.fixture().value(QStringLiteral("SELECT Title FROM Plot WHERE plotcode = 'P2'")).toString(),
              QStringLiteral("T P2"));
}

TEST(PlotPage, SelectingANodeEndsAnUnfinishedAddAndShowsThatPlot) {
    Book b(treeOf({"P1", "P2"}), {"P1", "P2"});
    b.start();
    b.w.click(QStringLiteral("PlotCreateNew"));
    // Clicking a node while an add is open ends the add without storing it, and loads that node's
    // plot into the editor.
    b.w.clickNode({"P2"});
    EXPECT_FALSE(b.w.page().adding());
    EXPECT_EQ(b.w.title()->text(), QStringLiteral("T P2"));
    typeOver(b.w.title(), QStringLiteral("Edited"));
    // This Save edits P2 and adds nothing, so there are still two codes.
    b.w.click(QStringLiteral("PlotSave"));
    EXPECT_EQ(b.w.codes(b.id), (QStringList{"P1", "P2"}));
    EXPECT_EQ(b.w.fixture().value(QStringLiteral("SELECT Title FROM Plot WHERE plotcode = 'P2'")).toString(),
              QStringLiteral("Edited"));
}

TEST(PlotPage, DeleteAsksThenRemovesThePlotWithItsSubPlots) {
    Book b(treeOf({"P1", ".S1", "..S1a", "P2"}), {"P1", "S1", "S1a", "P2"});
    b.start();
    b.w.clickNode({"P1"});
    // confirmAnswers queues the prompter's answers to confirmations. Here false declines the first
    // Delete, and all four plots stay.
    b.w.prompter().confirmAnswers = {false};
    b.w.click(QStringLiteral("PlotDelete"));
    EXPECT_EQ(b.w.prompter().said.back().kind, Kind::Confirm);
    EXPECT_EQ(b.w.prompter().said.back().text, QStringLiteral("Delete selected plot and it's sub plots?"));
    EXPECT_EQ(b.w.codes(b.id).size(), 4);

    // Two yes answers are queued for the second Delete. It removes P1 together with S1 and S1a,
    // and stores the tree without them.
    b.w.prompter().confirmAnswers = {true, true};
    b.w.click(QStringLiteral("PlotDelete"));
    EXPECT_EQ(b.w.codes(b.id), QStringList{"P2"});
    EXPECT_EQ(b.w.storedTree(b.id), treeOf({"P2"}));
    b.w.clickNode({"P2"});
    // Deleting the last plot through the menu's DeletePlot1 empties the book, after which both the
    // tree and Delete are off.
    b.w.action("DeletePlot1")->trigger();
    EXPECT_TRUE(b.w.codes(b.id).isEmpty());
    EXPECT_FALSE(b.w.tree().isEnabled());
    EXPECT_FALSE(b.w.enabled("PlotDelete"));
}

// Showing the page again empties the editor and leaves no node highlighted, so "Delete" never
// removes a plot the editor does not show.
TEST(PlotPage, ShowingThePageAgainLeavesNothingToDeleteUntilANodeIsSelected) {
    Book b(treeOf({"P1"}), {"P1"});
    b.start();
    b.w.clickNode({"P1"});
    // Switching to another tab and back to the Plot page clears the editor and leaves no node
    // selected.
    b.w.showPage(QStringLiteral("TabSheet2"));
    b.w.showPlotPage();
    EXPECT_TRUE(b.w.code()->text().isEmpty());
    EXPECT_FALSE(b.w.tree().selectedNode().isValid());
    // Delete stays on, but with no plot shown it only says "Record Empty!" and removes nothing.
    EXPECT_TRUE(b.w.enabled("PlotDelete"));
    b.w.click(QStringLiteral("PlotDelete"));
    EXPECT_EQ(b.w.prompter().lastText(), QStringLiteral("Record Empty!"));
    EXPECT_EQ(b.w.codes(b.id), QStringList{"P1"});
}

TEST(PlotPage, UpAndDownMoveTheSelectedNodeWithoutStoringTheTree) {
    const QString before = treeOf({"P1", ".S1", ".S2", ".S3", "P2"});
    Book b(before, {"P1", "S1", "S2", "S3", "P2"});
    b.start();
    b.w.clickNode({"P1", "S1"});
    // S1 sits before the leaf S2, so Down swaps them.
    b.w.action("Down1")->trigger();
    EXPECT_EQ(b.w.treeText(), treeOf({"P1", ".S2", ".S1", ".S3", "P2"})) << "a leaf before a leaf";
    b.w.clickNode({"P1", "S3"});
    // In top-to-bottom order P1 S2 S1 S3 P2, S3 is next to last, so Down puts it after P2 at the
    // top level.
    b.w.action("Down1")->trigger();
    EXPECT_EQ(b.w.treeText(), treeOf({"P1", ".S2", ".S1", "P2", "S3"})) << "the next-to-last node";
    // S3 is now the last node, so Down must change nothing.
    b.w.action("Down1")->trigger();
    EXPECT_EQ(b.w.treeText(), treeOf({"P1", ".S2", ".S1", "P2", "S3"})) << "the last node";
    // Two Ups bring S3 back inside P1, between S2 and S1.
    b.w.action("Up1")->trigger();
    b.w.action("Up1")->trigger();
    EXPECT_EQ(b.w.treeText(), treeOf({"P1", ".S2", ".S3", ".S1", "P2"}));
    // The moves keep the focus on the tree and leave the stored tree exactly as it was.
    EXPECT_TRUE(b.w.tree().hasFocus());
    EXPECT_EQ(b.w.storedTree(b.id), before);
}

// A move reaches the stored tree with the next save of any plot, and is lost when the book is
// selected again before that.
TEST(PlotPage, AMoveSurvivesALaterSaveAndIsLostAfterReselectingTheBook) {
    Book b(treeOf({"P1", ".S1", "P2"}), {"P1", "S1", "P2"});
    b.start();
    b.w.clickNode({"P1", "S1"});
    b.w.action("Up1")->trigger();
    EXPECT_EQ(b.w.treeText(), treeOf({"S1", "P1", "P2"}));
    // Selecting the book again reloads the stored tree, so the unsaved move is gone.
    b.w.selectBook(b.id);
    EXPECT_EQ(b.w.treeText(), treeOf({"P1", ".S1", "P2"}));

    b.w.clickNode({"P1", "S1"});
    b.w.action("Up1")->trigger();
    b.w.clickNode({"P2"});
    typeOver(b.w.title(), QStringLiteral("Saved"));
    // Saving only P2's title also stores the moved tree, so the move survives the next
    // reselection.
    b.w.click(QStringLiteral("PlotSave"));
    b.w.selectBook(b.id);
    EXPECT_EQ(b.w.treeText(), treeOf({"S1", "P1", "P2"}));
}

// Each row: the node dragged, where it is dropped, and the tree afterwards.
TEST(PlotPage, ADropPlacesTheNodeByWhereItLands) {
    // Where a drop lands: on a node's text, on its indent area left of the text, right of the
    // text, or below every row.
    enum class Where { TextOfP2, IndentOfP2, IndentOfS2, BelowTheNodes, RightOfP2, TextOfS1a };
    struct Case {
        const char* what;
        QStringList dragged;
        Where where;
        QString after;
    };
    const QString before = treeOf({"P1", ".S1", "..S1a", ".S2", "P2"});
    const Case cases[] = {
        {"on a text: last child", {"P1", "S1"}, Where::TextOfP2, treeOf({"P1", ".S2", "P2", ".S1", "..S1a"})},
        {"on a top-level indent area: sibling before",
         {"P1", "S1"},
         Where::IndentOfP2,
         treeOf({"P1", ".S2", "S1", ".S1a", "P2"})},
        {"on a deeper indent area: sibling before",
         {"P2"},
         Where::IndentOfS2,
         treeOf({"P1", ".S1", "..S1a", ".P2", ".S2"})},
        {"below the last node: last top-level node",
         {"P1", "S1"},
         Where::BelowTheNodes,
         treeOf({"P1", ".S2", "P2", "S1", ".S1a"})},
        {"right of a text: nothing", {"P1", "S1"}, Where::RightOfP2, before},
        {"onto its own sub plot: nothing", {"P1", "S1"}, Where::TextOfS1a, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book b(before, {"P1", "S1", "S1a", "S2", "P2"});
        b.start();
        // Expanding every node makes S1a and S2 visible, so points on them can be found.
        b.w.tree().expandAll();
        b.w.clickNode(c.dragged);
        QPoint point;
        switch (c.where) {
        case Where::TextOfP2:
            point = b.w.textPoint(b.w.node({"P2"}));
            break;
        case Where::IndentOfP2:
            point = b.w.indentPoint(b.w.node({"P2"}));
            break;
        case Where::IndentOfS2:
            point = b.w.indentPoint(b.w.node({"P1", "S2"}));
            break;
        case Where::BelowTheNodes:
            // 10 pixels in and 5 above the viewport's bottom edge, which the test takes as a spot
            // below the last row.
            point = QPoint(10, b.w.tree().viewport()->height() - 5);
            break;
        case Where::RightOfP2:
            point = b.w.rightOfTextPoint(b.w.node({"P2"}));
            break;
        case Where::TextOfS1a:
            point = b.w.textPoint(b.w.node({"P1", "S1", "S1a"}));
            break;
        }
        // Each row starts from its own fresh book, so the drops do not add up. A drop on S2's
        // indent area makes P2 the sibling before S2, one level down under P1.
        dragTo(b.w, point);
        EXPECT_EQ(b.w.treeText(), c.after);
        EXPECT_EQ(b.w.storedTree(b.id), before) << "a drop stores nothing";
    }
}

TEST(PlotPage, ACopyOfAPlotWithEmptyTextsIsSixLines) {
    Book b(treeOf({"P1"}), {"P1"});
    b.start();
    b.w.clickNode({"P1"});
    b.w.click(QStringLiteral("PlotCopy"));
    // Lines end with CR LF, and Begin and End are each followed by one empty line for their empty
    // text, which makes six lines.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Plot Code: P1\r\nTitle: T P1\r\nBegin:\r\n\r\nEnd:\r\n\r\n"));
    EXPECT_EQ(b.w.prompter().said.back().text, QStringLiteral("Record Copied to Clipboard!"));
    EXPECT_EQ(b.w.prompter().said.back().tone, Tone::Information);
}

TEST(PlotPage, AStoredTreeThatCannotBeReadWholeIsNotStoredOverWithoutConsent) {
    // X is indented two tabs under a top-level node, and the read stops there with the quoted
    // error. Only P1, which comes before it, is shown, and P2 is dropped.
    const QString damaged = QStringLiteral("P1\r\n\t\tX\r\nP2\r\n");
    Book b(damaged, {"P1"});
    b.start();
    EXPECT_TRUE(b.w.prompter().saidText(QStringLiteral(
        "The plot tree of this book could not be read completely and shows only the part before the error: "
        "Invalid level (2) for item \"X\"")));
    EXPECT_EQ(b.w.treeText(), treeOf({"P1"}));
    // Declining the confirmation keeps the damaged tree stored, and no P3 plot is stored either.
    b.w.prompter().confirmAnswers = {false};
    b.w.addPlot(QStringLiteral("P3"));
    EXPECT_EQ(b.w.storedTree(b.id), damaged);
    EXPECT_EQ(b.w.codes(b.id), QStringList{"P1"});
    // With consent, the same input saved again writes the shown tree, P1 and P3, over the damaged
    // one.
    b.w.prompter().confirmAnswers = {true};
    b.w.click(QStringLiteral("PlotSave"));
    EXPECT_EQ(b.w.storedTree(b.id), treeOf({"P1", "P3"}));
    EXPECT_EQ(b.w.codes(b.id), (QStringList{"P1", "P3"}));
}

TEST(PlotPage, TheScenesSeeANewPlotAfterABookSelection) {
    Book b(QString(), {});
    b.start();
    b.w.addPlot(QStringLiteral("P1"));
    // The plot code pick list is read after the book is selected again, and it must now hold the
    // new code.
    b.w.selectBook(b.id);
    EXPECT_TRUE(b.w.workspace().pickList(inkhaven::store::PickList::PlotCodes).contains(QStringLiteral("P1")));
}

TEST(PlotPage, EveryControlHasAnAccessibleNameAndTheMenuTwoColumns) {
    Book b(treeOf({"P1"}), {"P1"});
    b.start();
    for (QWidget* widget : b.w.page().findChildren<QWidget*>()) {
        // Every control the author can reach or press; the toolbar's buttons included.
        const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget);
        if (!widget->isVisible() || !control)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
    }
    auto* menu = b.w.find<QMenu>(QStringLiteral("PlotMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu is popped up and awaited, so its buttons have real geometry. Two columns means
    // AddPlot1 ends left of where Drag1 begins, with both on the same row.
    menu->popup(b.w.tree().mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const auto left = menu->findChild<QToolButton*>(QStringLiteral("AddPlot1Button"))->geometry();
    const auto right = menu->findChild<QToolButton*>(QStringLiteral("Drag1Button"))->geometry();
    EXPECT_LT(left.right(), right.left());
    EXPECT_EQ(left.top(), right.top());
    menu->close();
    // The tree's tooltip tells the author how to reach the menu with Drag.
    EXPECT_EQ(b.w.tree().toolTip(), QStringLiteral("Click Right mouse button to drag and drop item"));
}

} // namespace
