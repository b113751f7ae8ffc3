/*
 * Checks that every kind of change to a code tree reaches its model in the form
 * QAbstractItemModelTester accepts: load, rearrange, move, insert, rename, remove and clear. It
 * also checks that persistent indexes follow their nodes through these changes.
 */
#include "support/textlines.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

using inkhaven::testing::lines;
using inkhaven::tree::CodeNode;
using inkhaven::tree::CodeTree;
using inkhaven::tree::CodeTreeModel;

// Every kind of change made to the tree reaches the model as Qt's rules want it (the tester
// fails the test at the first broken rule), and remembered indexes stay on their nodes.
TEST(CodeTreeModel, FollowsEveryChangeOfTheTree) {
    CodeTree tree;
    CodeTreeModel model(tree);
    // Fatal mode stops the test at the first broken model rule instead of only logging it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_FALSE(tree.load(lines({"B", "\ty", "\tx", "A", "C"})));
    ASSERT_EQ(model.rowCount(), 3);
    CodeNode* b = tree.root()->child(0);
    // Before sorting, B's children are y then x, so child(1) is x, and A is top-level row 1.
    const QPersistentModelIndex x = model.indexFor(b->child(1));
    const QPersistentModelIndex a = model.indexFor(tree.root()->child(1));

    tree.rearrange(tree.root(), CodeTree::Scope::Subtree, [](std::vector<CodeNode*>& siblings) {
        std::sort(siblings.begin(), siblings.end(), [](CodeNode* l, CodeNode* r) { return l->text() < r->text(); });
    });
    // Sorting by text gives A, B, C on top and x, y under B, so both remembered indexes end at row
    // 0.
    EXPECT_EQ(a.row(), 0);
    EXPECT_EQ(x.row(), 0);
    EXPECT_EQ(x.data().toString(), QStringLiteral("x"));
    // After the sort, child(1) of B is y.
    const QPersistentModelIndex y = model.indexFor(b->child(1));

    CodeNode* c = tree.root()->child(2);
    // B's first child is now x. Moving it into C, and then C up and back down, checks the move
    // notices that stay within one parent as well as those across parents.
    EXPECT_TRUE(tree.move(b->child(0), c, 0)) << "x into another parent";
    EXPECT_TRUE(tree.move(c, tree.root(), 0)) << "up among its siblings";
    EXPECT_TRUE(tree.move(c, tree.root(), 2)) << "down among its siblings";
    EXPECT_EQ(x.parent().data().toString(), QStringLiteral("C"));
    tree.insert(b, 1, QStringLiteral("w"));
    tree.setText(b, QStringLiteral("Bee"));
    EXPECT_EQ(model.data(model.indexFor(b)).toString(), QStringLiteral("Bee"));
    // Removing B takes y and the inserted w with it, while x lives on under C.
    tree.remove(b);
    EXPECT_FALSE(y.isValid()) << "gone with its parent";
    EXPECT_TRUE(x.isValid());
    EXPECT_EQ(tree.text(), lines({"A", "C", "\tx"}));
    EXPECT_EQ(model.rowCount(), 2);
    tree.clear();
    EXPECT_EQ(model.rowCount(), 0);
}
