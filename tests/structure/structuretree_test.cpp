/*
 * Exercises StructureTree, the in-memory tree that reads and writes tab-indented, CRLF-ended text.
 * The tests cover a lossless round trip, stopping at a bad indentation, sorting by a NodeOrder,
 * and moving and removing nodes. load returns an optional error message that is empty on success;
 * lines() builds the expected text.
 */
#include "structure/structuretree.h"

#include <gtest/gtest.h>

using inkhaven::structure::NodeOrder;
using inkhaven::structure::StructureNode;
using inkhaven::structure::StructureTree;

namespace {
const QString crlf = QStringLiteral("\r\n");

QString lines(std::initializer_list<const char*> items) {
    QString text;
    for (const char* item : items)
        text += QString::fromUtf8(item) + crlf;
    return text;
}

// Node order that does not depend on the machine's locale: plain character order.
NodeOrder plainOrder() { return NodeOrder(QLocale::c()); }
} // namespace

TEST(StructureTree, StoredTextComesBackTheSame) {
    const QString text = lines({"Ch 1", "\tSc 1", "\t\tSc 1a", "\tSc 2", "Ch 2"});
    StructureTree tree;
    // No error means every line was read.
    EXPECT_FALSE(tree.load(text));
    EXPECT_EQ(tree.text(), text);
    EXPECT_EQ(tree.nodeCount(), 5);
    ASSERT_EQ(tree.root()->childCount(), 2);
    const StructureNode* sc1a = tree.root()->child(0)->child(0)->child(0);
    EXPECT_EQ(sc1a->text(), QStringLiteral("Sc 1a"));
    EXPECT_EQ(sc1a->level(), 2);
    // nodeAt counts in depth-first order from 0: Ch 1 is 0, Sc 1 is 1, Sc 1a is 2; index 5 is past
    // the five nodes and gives null.
    EXPECT_EQ(tree.nodeAt(2), sc1a);
    EXPECT_EQ(tree.nodeAt(5), nullptr);
}

// A bad line stops the reading; what came before it stays, as written.
TEST(StructureTree, InvalidIndentationKeepsTheNodesReadBefore) {
    StructureTree tree;
    const auto error = tree.load(lines({"Ch 1", "\tSc 1", "\t\t\tSc 9", "Ch 2"}));
    ASSERT_TRUE(error);
    // The jump is from level 1 straight to level 3; the message names the level reached and the
    // item's text.
    EXPECT_EQ(*error, QStringLiteral("Invalid level (3) for item \"Sc 9\""));
    // "Ch 2", after the bad line, is dropped as well.
    EXPECT_EQ(tree.text(), lines({"Ch 1", "\tSc 1"}));
}

TEST(StructureTree, SortingOrdersEveryLevelAndKeepsEqualTextsInPlace) {
    StructureTree tree;
    tree.load(lines({"Ch 2", "\tSc b", "\tSc a", "Ch 10", "Ch 1", "\tSc 2", "\t\tz", "\t\ty", "\tSc 2", "\tSc 10"}));
    // Mark the two equal scenes apart by what hangs below them.
    EXPECT_TRUE(tree.sortAll(plainOrder()));
    // "Sc 10" precedes "Sc 2" because '1' sorts before '2'; the two equal "Sc 2" keep their input
    // order, the one with children first.
    EXPECT_EQ(tree.text(), lines({"Ch 1", "\tSc 10", "\tSc 2", "\t\ty", "\t\tz", "\tSc 2", "Ch 10", "Ch 2", "\tSc a",
                                  "\tSc b"}));
    // Rows follow the new order, so a view finds each node where it stands.
    for (const StructureNode* node : tree.depthFirst())
        EXPECT_EQ(node->parent()->child(node->row()), node);
    // sortAll returns false when no node moved.
    EXPECT_FALSE(tree.sortAll(plainOrder())) << "a sorted tree reports no move";
}

TEST(StructureTree, MovingRefusesTheNodesOwnSubtree) {
    StructureTree tree;
    tree.load(lines({"Ch 1", "\tSc 1", "\t\tSc 1a", "Ch 2"}));
    StructureNode* ch1 = tree.root()->child(0);
    StructureNode* sc1 = ch1->child(0);
    StructureNode* sc1a = sc1->child(0);
    // A node cannot move under itself or under any of its own descendants.
    EXPECT_FALSE(tree.moveToEnd(sc1, sc1a));
    EXPECT_FALSE(tree.moveToEnd(sc1, sc1));
    // The node is appended as the last child of the new parent, and its subtree moves with it.
    EXPECT_TRUE(tree.moveToEnd(sc1, tree.root()->child(1)));
    EXPECT_EQ(tree.text(), lines({"Ch 1", "Ch 2", "\tSc 1", "\t\tSc 1a"}));
    EXPECT_EQ(sc1->row(), 0);
    tree.remove(tree.root()->child(0));
    // Removal renumbers the remaining siblings, so the former second chapter is now row 0.
    EXPECT_EQ(tree.root()->child(0)->row(), 0);
    EXPECT_EQ(tree.text(), lines({"Ch 2", "\tSc 1", "\t\tSc 1a"}));
}
