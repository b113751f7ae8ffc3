#include "structure/chapterorder.h"
#include "support/textlines.h"
#include "tree/codetree.h"

#include <gtest/gtest.h>

using inkhaven::structure::ChapterOrder;
using inkhaven::testing::lines;
using inkhaven::tree::CodeNode;
using inkhaven::tree::CodeTree;

namespace {
// Node order that does not depend on the machine's locale: plain character order.
ChapterOrder plainOrder() { return ChapterOrder(QLocale::c()); }
} // namespace

TEST(ChapterOrder, SortingOrdersEveryLevelAndKeepsEqualTextsInPlace) {
    CodeTree tree;
    ASSERT_FALSE(tree.load(
        lines({"Ch 2", "\tSc b", "\tSc a", "Ch 10", "Ch 1", "\tSc 2", "\t\tz", "\t\ty", "\tSc 2", "\tSc 10"})));
    // The two equal scenes are told apart by what hangs below them.
    EXPECT_TRUE(plainOrder().sortAll(tree));
    EXPECT_EQ(tree.text(),
              lines({"Ch 1", "\tSc 10", "\tSc 2", "\t\ty", "\t\tz", "\tSc 2", "Ch 10", "Ch 2", "\tSc a", "\tSc b"}));
    // Rows follow the new order, so a view finds each node where it stands.
    for (const CodeNode* node : tree.depthFirst())
        EXPECT_EQ(node->parent()->child(node->row()), node);
    EXPECT_FALSE(plainOrder().sortAll(tree)) << "a sorted tree reports no move";
}

TEST(ChapterOrder, SortingChildrenLeavesOtherLevelsAsTheyAre) {
    CodeTree tree;
    ASSERT_FALSE(tree.load(lines({"Ch 2", "\tSc b", "\tSc a", "Ch 1"})));
    EXPECT_TRUE(plainOrder().sortChildren(tree, tree.root()->child(0)));
    EXPECT_EQ(tree.text(), lines({"Ch 2", "\tSc a", "\tSc b", "Ch 1"}));
}
