// Plot records: the checks before a save, the record text, and the writes that change records
// and the stored plot tree together.
#include "treeof.h"

#include "plot/plotrecords.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "tree/codetree.h"

#include <gtest/gtest.h>

#include <memory>

using namespace inkhaven;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::treeOf;

namespace {

// One row of the field-check table: `what` names the row in failure output, `code` and `title` are
// the only fields checked, and `refused` says whether plotFieldsProblem must return a problem.
struct FieldsCase {
    const char* what;
    QString code;
    QString title;
    bool refused;
};

class PlotFieldChecks : public ::testing::TestWithParam<FieldsCase> {};

// Each row catches a value the columns or the tree text could not keep getting through, or a
// good value refused.
TEST_P(PlotFieldChecks, RefuseWhatCannotBeStored) {
    const FieldsCase& c = GetParam();
    // Begin and End are left empty so only the code and title decide; a row passes when the
    // presence of a returned problem matches `refused`.
    EXPECT_EQ(plot::plotFieldsProblem({c.code, c.title, {}, {}}).has_value(), c.refused) << c.what;
}

// The rows pin both limits from each side: a code of ten characters is kept and eleven refused, a
// title of fifty is kept and fifty-one refused. A blank inside a code is accepted, but a leading
// blank or TAB, a line break, a carriage return and the literal "<Plot Code>" text are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Plot, PlotFieldChecks,
    ::testing::Values(FieldsCase{"a plain code", QStringLiteral("A1"), QStringLiteral("Revenge"), false},
                      FieldsCase{"ten characters", QStringLiteral("ABCDEFGHIJ"), {}, false},
                      FieldsCase{"eleven characters", QStringLiteral("ABCDEFGHIJK"), {}, true},
                      FieldsCase{"the sub plot placeholder", QStringLiteral("<Plot Code>"), {}, true},
                      FieldsCase{"a blank inside", QStringLiteral("A 1"), {}, false},
                      FieldsCase{"a leading blank", QStringLiteral(" A1"), {}, true},
                      FieldsCase{"a leading TAB", QStringLiteral("\tA1"), {}, true},
                      FieldsCase{"a line break", QStringLiteral("A\n1"), {}, true},
                      FieldsCase{"a carriage return", QStringLiteral("A\r1"), {}, true},
                      FieldsCase{"a title of fifty", QStringLiteral("A1"), QString(50, QLatin1Char('t')), false},
                      FieldsCase{"a title of fifty-one", QStringLiteral("A1"), QString(51, QLatin1Char('t')), true}));

// Each label line and each body ends in CR LF, so empty Begin and End bodies still give one blank
// line each and "Title: " keeps its trailing blank. A body holding its own CR LF is copied as it
// is, which makes the second text seven lines rather than six.
TEST(PlotText, IsSixLinesEvenWithEmptyTexts) {
    EXPECT_EQ(plot::plot2txt({QStringLiteral("A1"), QStringLiteral("Revenge"), {}, {}}),
              QStringLiteral("Plot Code: A1\r\nTitle: Revenge\r\nBegin:\r\n\r\nEnd:\r\n\r\n"));
    EXPECT_EQ(plot::plot2txt({QStringLiteral("A1"), {}, QStringLiteral("one\r\ntwo"), QStringLiteral("end")}),
              QStringLiteral("Plot Code: A1\r\nTitle: \r\nBegin:\r\none\r\ntwo\r\nEnd:\r\nend\r\n"));
}

// One book with plots and its tree, another book with plots of the same codes; the workspace on
// the first book with its plot tree read.
class PlotBookWrites : public ::testing::Test {
protected:
    // The tree is stored and committed before the workspace opens so that opening reads it. The
    // book is then found by its idx column in the workspace's book view before the plot tree is
    // loaded; loadTree returns an error only on failure, so an empty optional means success.
    void open(const QString& treeText) {
        f().setTree(book, QStringLiteral("treeplot"), treeText);
        f().commit();
        workspace.setProgramFolder(folder.path());
        ASSERT_TRUE(workspace.open()) << workspace.lastError().toStdString();
        ASSERT_TRUE(store::searchtable(QString::number(book), QStringLiteral("idx"), workspace.book()));
        ASSERT_FALSE(workspace.loadTree(store::Workspace::BookTree::Plot).has_value());
    }
    // fixture_ is created on first use because the member initializers of book and other call f();
    // folder is declared above them so its database path already exists.
    Fixture& f() {
        if (!fixture_)
            fixture_ = std::make_unique<Fixture>(folder.databasePath());
        return *fixture_;
    }
    // Returns the first node in depth-first order whose text matches; when none matches it records
    // a non-fatal failure and returns nullptr.
    tree::CodeNode* node(const char* text) {
        for (tree::CodeNode* n : workspace.plotTree().depthFirst())
            if (n->text() == QString::fromUtf8(text))
                return n;
        ADD_FAILURE() << "no node " << text;
        return nullptr;
    }
    // Goes from tree node to record row through PlotBook, then to that row's key in the plot view;
    // 0 when the node has no record.
    qint64 keyOf(tree::CodeNode* n) {
        const int row = plots.recordRow(n);
        return row >= 0 ? workspace.plot().rowKeyAt(row) : 0;
    }
    // Reads the database directly rather than the view, ordered by idx, so codes come back in the
    // order the rows were written.
    QStringList codesOf(qint64 owner) {
        return f().column(QStringLiteral("SELECT plotcode FROM Plot WHERE BookID = ? ORDER BY idx"), {owner});
    }
    QString storedTree() {
        return f().value(QStringLiteral("SELECT treeplot FROM book WHERE idx = ?"), {book}).toString();
    }
    // Every later write of the book row fails, as a full disk or a lost lock would.
    void failBookWrites() {
        // The trigger aborts every UPDATE of book, so storing treeplot fails while Plot rows can
        // still be written; the tests use this to check that record changes are undone when the
        // tree cannot be stored.
        ASSERT_TRUE(f().database().execScript(QStringLiteral(
            "CREATE TRIGGER refuse_book BEFORE UPDATE ON book BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    }

    TempProgramFolder folder;
    std::unique_ptr<Fixture> fixture_;
    // Members initialize in declaration order, so folder and fixture_ exist before these calls.
    qint64 book = f().book(QStringLiteral("Saga"));
    qint64 other = f().book(QStringLiteral("Other"));
    store::Workspace workspace;
    // plots is built on workspace, which is declared just above and so is constructed first.
    plot::PlotBook plots{workspace};
};

TEST_F(PlotBookWrites, DeletingAPlotWithTwoLevelsOfSubPlotsRemovesExactlyTheirRecords) {
    for (const char* code : {"P1", "S1", "S1a", "S2", "P2"})
        f().plot(book, QString::fromUtf8(code));
    for (const char* code : {"P1", "S1", "S1a"})
        f().plot(other, QString::fromUtf8(code));
    open(treeOf({"P1", ".S1", "..S1a", ".S2", "P2"}));
    // P1's subtree holds S1, S1a and S2, so their records go with it; rows of the other book with
    // the same codes must stay.
    ASSERT_TRUE(plots.deleteplot(node("P1"), keyOf(node("P1"))));
    EXPECT_EQ(codesOf(book), QStringList{QStringLiteral("P2")});
    EXPECT_EQ(codesOf(other), (QStringList{QStringLiteral("P1"), QStringLiteral("S1"), QStringLiteral("S1a")}));
    EXPECT_EQ(storedTree(), treeOf({"P2"}));
}

TEST_F(PlotBookWrites, DeletingKeepsRecordsWhoseCodeAnotherNodeStillShowsAndSweepsOrphans) {
    // The sub plot X shares its code with the top-level plot X; O and the record without a code
    // are shown by no node.
    for (const char* code : {"P1", "X", "X", "O"})
        f().plot(book, QString::fromUtf8(code));
    f().insert(QStringLiteral("Plot"), {{QStringLiteral("BookID"), book}});
    open(treeOf({"P1", ".X", "X"}));
    // Removing P1 and its child X leaves the top-level X, which still shows code X, so both X rows
    // stay; O and the row without a code are shown by no node and are swept.
    ASSERT_TRUE(plots.deleteplot(node("P1"), keyOf(node("P1"))));
    EXPECT_EQ(codesOf(book), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
    EXPECT_EQ(storedTree(), treeOf({"X"}));
}

TEST_F(PlotBookWrites, CodesAreComparedExactlyAgainstTheStoredRows) {
    f().plot(book, QStringLiteral("A1"));
    open(treeOf({"A1"}));
    EXPECT_TRUE(plots.plotcodeexist(QStringLiteral("A1")));
    // Matching is exact: case counts, trailing blanks are not trimmed, and an empty code matches
    // nothing.
    EXPECT_FALSE(plots.plotcodeexist(QStringLiteral("a1")));
    EXPECT_FALSE(plots.plotcodeexist(QStringLiteral("A1 ")));
    EXPECT_FALSE(plots.plotcodeexist(QString()));
    // A row written since the view was read counts too; another book's does not.
    f().plot(book, QStringLiteral("B2"));
    f().plot(other, QStringLiteral("C3"));
    // B2 was written after open(), so the check must read stored rows rather than the view loaded
    // at open.
    EXPECT_TRUE(plots.plotcodeexist(QStringLiteral("B2")));
    EXPECT_FALSE(plots.plotcodeexist(QStringLiteral("C3")));
}

TEST_F(PlotBookWrites, AddsTheRecordAndTheStoredTreeTogether) {
    f().plot(book, QStringLiteral("P1"));
    open(treeOf({"P1"}));
    tree::CodeNode* sub = plots.addsubplot(node("P1"), {QStringLiteral("S1"), QStringLiteral("Sub"), {}, {}});
    ASSERT_NE(sub, nullptr);
    // addplot on S1 adds a sibling at S1's level, so S2 also lands under P1, as the stored tree
    // shows.
    ASSERT_NE(plots.addplot(sub, {QStringLiteral("S2"), {}, {}, {}}), nullptr);
    EXPECT_EQ(storedTree(), treeOf({"P1", ".S1", ".S2"}));
    EXPECT_EQ(codesOf(book), (QStringList{QStringLiteral("P1"), QStringLiteral("S1"), QStringLiteral("S2")}));
    EXPECT_EQ(f().value(QStringLiteral("SELECT Title FROM Plot WHERE plotcode = 'S1'")).toString(),
              QStringLiteral("Sub"));
}

TEST_F(PlotBookWrites, AFailedStoreOfTheTreeLeavesNoRecordBehind) {
    f().plot(book, QStringLiteral("P1"));
    open(treeOf({"P1"}));
    failBookWrites();
    // The record is written before the tree store fails, so getting nullptr here also requires the
    // new row to be removed and the in-memory tree and view left at one plot.
    EXPECT_EQ(plots.addplot(node("P1"), {QStringLiteral("P2"), {}, {}, {}}), nullptr);
    EXPECT_EQ(codesOf(book), QStringList{QStringLiteral("P1")}) << "a record no node shows was left";
    EXPECT_EQ(workspace.plotTree().text(), treeOf({"P1"}));
    EXPECT_EQ(workspace.plot().rowCount(), 1);
}

TEST_F(PlotBookWrites, AFailedDeletionKeepsEveryRecordAndTheTree) {
    for (const char* code : {"P1", "S1", "P2"})
        f().plot(book, QString::fromUtf8(code));
    open(treeOf({"P1", ".S1", "P2"}));
    failBookWrites();
    // The deletion fails on the tree store, and the records of P1 and S1 must then still be there
    // in the database, the view and the tree.
    EXPECT_FALSE(plots.deleteplot(node("P1"), keyOf(node("P1"))));
    EXPECT_EQ(codesOf(book), (QStringList{QStringLiteral("P1"), QStringLiteral("S1"), QStringLiteral("P2")}));
    EXPECT_EQ(workspace.plotTree().text(), treeOf({"P1", ".S1", "P2"}));
    EXPECT_EQ(workspace.plot().rowCount(), 3);
}

TEST_F(PlotBookWrites, AFailedSaveKeepsTheRecordAndTheNodeAsTheyWere) {
    f().plot(book, QStringLiteral("P1"), {{QStringLiteral("Title"), QStringLiteral("Old")}});
    open(treeOf({"P1"}));
    failBookWrites();
    // Both the code and the title change here, so the check covers a renamed node as well as the
    // edited record.
    EXPECT_FALSE(plots.savePlot(keyOf(node("P1")), node("P1"), {QStringLiteral("P9"), QStringLiteral("New"), {}, {}}));
    EXPECT_EQ(codesOf(book), QStringList{QStringLiteral("P1")});
    EXPECT_EQ(f().value(QStringLiteral("SELECT Title FROM Plot")).toString(), QStringLiteral("Old"));
    EXPECT_EQ(workspace.plotTree().text(), treeOf({"P1"}));
}

} // namespace
