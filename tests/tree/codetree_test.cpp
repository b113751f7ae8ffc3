#include "support/textlines.h"
#include "tree/codetree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using inkhaven::testing::lines;
using inkhaven::tree::CodeNode;
using inkhaven::tree::CodeTree;

TEST(CodeTree, StoredTextComesBackTheSame) {
    const QString text = lines({"Ch 1", "\tSc 1", "\t\tSc 1a", "\tSc 2", "Ch 2"});
    CodeTree tree;
    EXPECT_FALSE(tree.load(text));
    EXPECT_EQ(tree.text(), text);
    EXPECT_EQ(tree.nodeCount(), 5);
    ASSERT_EQ(tree.root()->childCount(), 2);
    const CodeNode* sc1a = tree.root()->child(0)->child(0)->child(0);
    EXPECT_EQ(sc1a->text(), QStringLiteral("Sc 1a"));
    EXPECT_EQ(sc1a->level(), 2);
    EXPECT_EQ(tree.nodeAt(2), sc1a);
    EXPECT_EQ(tree.positionOf(sc1a), 2);
    EXPECT_EQ(tree.nodeAt(5), nullptr);
}

// A bad line stops the reading; what came before it stays, as written.
TEST(CodeTree, InvalidIndentationKeepsTheNodesReadBefore) {
    CodeTree tree;
    const auto error = tree.load(lines({"Ch 1", "\tSc 1", "\t\t\tSc 9", "Ch 2"}));
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, QStringLiteral("Invalid level (3) for item \"Sc 9\""));
    EXPECT_EQ(tree.text(), lines({"Ch 1", "\tSc 1"}));
}

// Loading says the reset at once while the nodes are made when first looked at: whatever looks
// first sees the whole tree, and a reset or a new load drops a text not looked at yet.
TEST(CodeTree, LoadedTextIsBuiltWhenFirstLookedAt) {
    CodeTree tree;
    QSignalSpy reset(&tree, &CodeTree::resetDone);
    ASSERT_FALSE(tree.load(lines({"P1", "\tS1", "P2"})));
    EXPECT_EQ(reset.size(), 1);
    EXPECT_FALSE(tree.isEmpty());
    EXPECT_EQ(tree.root()->child(0)->child(0)->text(), QStringLiteral("S1"));
    ASSERT_FALSE(tree.load(lines({"Q1"})));
    ASSERT_FALSE(tree.load(lines({"R1", "\tR2"})));
    EXPECT_EQ(tree.depthFirst().size(), 2u);
    EXPECT_EQ(tree.text(), lines({"R1", "\tR2"}));
    ASSERT_FALSE(tree.load(lines({"S1"})));
    tree.clear();
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(tree.nodeCount(), 0);
}

// Moves to any place the plot tree needs (before a sibling, into another node, to the top
// level, down among its siblings), never into the node's own subtree, rows always renumbered.
TEST(CodeTree, MovesKeepRowsAndRefuseTheNodesOwnSubtree) {
    CodeTree tree;
    ASSERT_FALSE(tree.load(lines({"P1", "\tS1", "\t\tS1a", "\tS2", "P2"})));
    CodeNode* p1 = tree.root()->child(0);
    CodeNode* s1 = p1->child(0);
    CodeNode* s1a = s1->child(0);
    CodeNode* p2 = tree.root()->child(1);
    EXPECT_FALSE(tree.moveToEnd(s1, s1a));
    EXPECT_FALSE(tree.moveToEnd(s1, s1));
    EXPECT_FALSE(tree.move(s1, tree.root(), 3)) << "row out of range";
    EXPECT_FALSE(tree.move(tree.root(), p2, 0)) << "the root stays";

    EXPECT_TRUE(tree.move(s1, p1, 1)) << "down past its sibling";
    EXPECT_EQ(tree.text(), lines({"P1", "\tS2", "\tS1", "\t\tS1a", "P2"}));
    EXPECT_TRUE(tree.move(s1a, tree.root(), 1)) << "up to the top level, before P2";
    EXPECT_EQ(tree.text(), lines({"P1", "\tS2", "\tS1", "S1a", "P2"}));
    EXPECT_TRUE(tree.moveToEnd(s1, p2));
    EXPECT_TRUE(tree.moveToEnd(s1, p2)) << "already there: nothing to do";
    EXPECT_EQ(tree.text(), lines({"P1", "\tS2", "S1a", "P2", "\tS1"}));
    for (const CodeNode* node : tree.depthFirst())
        EXPECT_EQ(node->parent()->child(node->row()), node);

    CodeNode* inserted = tree.insert(tree.root(), 0, QStringLiteral("P0"));
    EXPECT_EQ(inserted->row(), 0);
    tree.remove(p1);
    EXPECT_EQ(tree.text(), lines({"P0", "S1a", "P2", "\tS1"}));
    EXPECT_EQ(tree.root()->child(1)->row(), 1);
}

// A rearrangement that moves nothing says nothing, so views keep their state untouched; one
// that moves says so once, around all of its changes.
TEST(CodeTree, RearrangingSaysOnlyWhatMoved) {
    CodeTree tree;
    ASSERT_FALSE(tree.load(lines({"B", "\ty", "\tx", "A"})));
    QSignalSpy before(&tree, &CodeTree::aboutToRearrange);
    QSignalSpy after(&tree, &CodeTree::rearranged);
    const auto reverse = [](std::vector<CodeNode*>& siblings) { std::reverse(siblings.begin(), siblings.end()); };
    const auto keep = [](std::vector<CodeNode*>&) {};

    EXPECT_FALSE(tree.rearrange(tree.root(), CodeTree::Scope::Subtree, keep));
    EXPECT_EQ(before.size(), 0);
    EXPECT_TRUE(tree.rearrange(tree.root(), CodeTree::Scope::Subtree, reverse));
    EXPECT_EQ(tree.text(), lines({"A", "B", "\tx", "\ty"}));
    EXPECT_EQ(before.size(), 1);
    EXPECT_EQ(after.size(), 1);
    EXPECT_TRUE(tree.rearrange(tree.root(), CodeTree::Scope::Children, reverse));
    EXPECT_EQ(tree.text(), lines({"B", "\tx", "\ty", "A"})) << "only the top level";
}
