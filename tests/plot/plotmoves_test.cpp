// Rearranging the plot tree: Up and Down on the top-to-bottom order of all nodes, and the three
// places a dragged node can be dropped.
#include "treeof.h"

#include "plot/plotmoves.h"
#include "tree/codetree.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace inkhaven;
using inkhaven::testing::treeOf;
using plot::DropPlace;

namespace {

// Returns the first node in depth-first order whose text equals the name. A null name yields null,
// so a drop row can aim below all nodes; an unknown name fails the test and also yields null.
tree::CodeNode* nodeNamed(tree::CodeTree& tree, const char* text) {
    if (!text)
        return nullptr;
    for (tree::CodeNode* node : tree.depthFirst())
        if (node->text() == QString::fromUtf8(text))
            return node;
    ADD_FAILURE() << "no node " << text;
    return nullptr;
}

// P0; P1 with S1 (which has S1a), S2, S4 and S5; P2 with S3; P3.
const QString sample = treeOf({"P0", "P1", ".S1", "..S1a", ".S2", ".S4", ".S5", "P2", ".S3", "P3"});

struct UpDownCase {
    const char* what;
    bool up;
    const char* node;
    QString after; // empty: unchanged
};

class UpAndDown : public ::testing::TestWithParam<UpDownCase> {};

// Each row catches a wrong target position, a wrong level after the move or a move that should
// have been refused.
TEST_P(UpAndDown, MovesOnTheAbsolutePosition) {
    const UpDownCase& c = GetParam();
    tree::CodeTree tree;
    // Every row loads a fresh tree from the same sample, so one move cannot leak into the next.
    // The assertion expects load to return no value for the sample.
    ASSERT_FALSE(tree.load(sample).has_value());
    tree::CodeNode* node = nodeNamed(tree, c.node);
    const bool moved = c.up ? plot::moveUp(tree, node) : plot::moveDown(tree, node);
    // Rows with an empty after compare against the untouched sample, which is how a refused move
    // is checked.
    const QString expected = c.after.isEmpty() ? sample : c.after;
    EXPECT_EQ(tree.text(), expected) << c.what;
    // The returned flag must agree with the text: true exactly when the row gives a changed tree.
    EXPECT_EQ(moved, !c.after.isEmpty()) << c.what;
}

// Trace for S2 going Up: in top-to-bottom order P0 P1 S1 S1a S2, the node before S2 is S1a, so S2
// lands before S1a as a child of S1, two levels deep. For P1 going Down, two places below P1 is
// S1, which is inside P1's own subtree, so the move is refused and the sample stays.
INSTANTIATE_TEST_SUITE_P(
    PlotTree, UpAndDown,
    ::testing::Values(
        UpDownCase{"Up on the first node does nothing", true, "P0", {}},
        UpDownCase{"Up on a first child: before its parent, on the parent's level", true, "S1",
                   treeOf({"P0", "S1", ".S1a", "P1", ".S2", ".S4", ".S5", "P2", ".S3", "P3"})},
        UpDownCase{"Up after a sibling with descendants: into it, before its last descendant", true, "S2",
                   treeOf({"P0", "P1", ".S1", "..S2", "..S1a", ".S4", ".S5", "P2", ".S3", "P3"})},
        UpDownCase{"Up on a top-level node after a subtree: into that subtree", true, "P3",
                   treeOf({"P0", "P1", ".S1", "..S1a", ".S2", ".S4", ".S5", "P2", ".P3", ".S3"})},
        UpDownCase{"Down on a leaf before a leaf sibling swaps them", false, "S2",
                   treeOf({"P0", "P1", ".S1", "..S1a", ".S4", ".S2", ".S5", "P2", ".S3", "P3"})},
        UpDownCase{"Down on a node followed by a sibling with children: into it, before its first child", false, "P0",
                   treeOf({"P1", ".P0", ".S1", "..S1a", ".S2", ".S4", ".S5", "P2", ".S3", "P3"})},
        UpDownCase{"Down when two places below lies in the node's own subtree does nothing", false, "P1", {}},
        UpDownCase{"Down on the next-to-last node: after the last node", false, "S3",
                   treeOf({"P0", "P1", ".S1", "..S1a", ".S2", ".S4", ".S5", "P2", "P3", "S3"})},
        UpDownCase{"Down on the last node does nothing", false, "P3", {}}));

// One drag-and-drop row: the node named dragged moves with its whole subtree relative to target,
// as place says. A null target pairs with BelowNodes.
struct DropCase {
    const char* what;
    const char* dragged;
    const char* target;
    DropPlace place;
    QString after; // empty: unchanged
};

class Drops : public ::testing::TestWithParam<DropCase> {};

// Each row catches a drop that lands in the wrong place or one that should change nothing.
TEST_P(Drops, PlaceTheDraggedNodeWithItsSubtree) {
    const DropCase& c = GetParam();
    tree::CodeTree tree;
    ASSERT_FALSE(tree.load(sample).has_value());
    // The result of dropNode is not checked; only the resulting tree text shows whether the drop
    // happened.
    plot::dropNode(tree, nodeNamed(tree, c.dragged), nodeNamed(tree, c.target), c.place);
    EXPECT_EQ(tree.text(), c.after.isEmpty() ? sample : c.after) << c.what;
}

// BelowNodes makes S1, with S1a under it, the last top-level node. The remaining rows cover a drop
// into the node's own subtree, onto itself and Nowhere, and each must leave the sample text as
// loaded.
INSTANTIATE_TEST_SUITE_P(
    PlotTree, Drops,
    ::testing::Values(DropCase{"onto a node's text: its last child", "S1", "P2", DropPlace::OnNode,
                               treeOf({"P0", "P1", ".S2", ".S4", ".S5", "P2", ".S3", ".S1", "..S1a", "P3"})},
                      DropCase{"onto a node's indent area: the sibling before it", "P3", "S2", DropPlace::BeforeNode,
                               treeOf({"P0", "P1", ".S1", "..S1a", ".P3", ".S2", ".S4", ".S5", "P2", ".S3"})},
                      DropCase{"below the last node: the last top-level node", "S1", nullptr, DropPlace::BelowNodes,
                               treeOf({"P0", "P1", ".S2", ".S4", ".S5", "P2", ".S3", "P3", "S1", ".S1a"})},
                      DropCase{"onto its own sub plot: nothing", "P1", "S1a", DropPlace::OnNode, {}},
                      DropCase{"before its own sub plot: nothing", "P1", "S2", DropPlace::BeforeNode, {}},
                      DropCase{"onto itself: nothing", "S1", "S1", DropPlace::OnNode, {}},
                      DropCase{"elsewhere: nothing", "S1", "P2", DropPlace::Nowhere, {}}));

} // namespace
