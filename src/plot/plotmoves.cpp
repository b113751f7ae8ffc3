#include "plot/plotmoves.h"

#include "tree/codetree.h"

#include <vector>

namespace inkhaven::plot {

namespace {

// Makes node the sibling right before anchor, unless anchor lies in node's subtree.
bool placeBefore(tree::CodeTree& tree, tree::CodeNode* node, tree::CodeNode* anchor) {
    if (anchor->isWithin(node))
        return false;
    tree::CodeNode* parent = anchor->parent();
    // Counted among the siblings as they stand once the node is taken out.
    int row = anchor->row();
    if (node->parent() == parent && node->row() < row)
        --row;
    if (node->parent() == parent && node->row() == row)
        return false;
    return tree.move(node, parent, row);
}

} // namespace

bool moveUp(tree::CodeTree& tree, tree::CodeNode* node) {
    if (!node || node->isRoot())
        return false;
    const int position = tree.positionOf(node);
    if (position <= 0)
        return false;
    return placeBefore(tree, node, tree.nodeAt(position - 1));
}

bool moveDown(tree::CodeTree& tree, tree::CodeNode* node) {
    if (!node || node->isRoot())
        return false;
    const std::vector<tree::CodeNode*> nodes = tree.depthFirst();
    const int count = int(nodes.size());
    int position = -1;
    for (int i = 0; i < count; ++i)
        if (nodes[size_t(i)] == node)
            position = i;
    if (position < 0 || position >= count - 1)
        return false;
    if (position + 2 < count)
        return placeBefore(tree, node, nodes[size_t(position + 2)]);
    // The next-to-last node: there is no node two places below, so it goes after the last one.
    tree::CodeNode* last = nodes.back();
    if (last->isWithin(node))
        return false;
    tree::CodeNode* parent = last->parent();
    int row = last->row() + 1;
    if (node->parent() == parent && node->row() < last->row())
        --row;
    return tree.move(node, parent, row);
}

bool dropNode(tree::CodeTree& tree, tree::CodeNode* dragged, tree::CodeNode* target, DropPlace place) {
    if (!dragged || dragged->isRoot())
        return false;
    switch (place) {
    case DropPlace::OnNode:
        if (!target || target->isWithin(dragged))
            return false;
        return tree.moveToEnd(dragged, target);
    case DropPlace::BeforeNode:
        if (!target || target->isWithin(dragged))
            return false;
        return placeBefore(tree, dragged, target);
    case DropPlace::BelowNodes:
        return tree.moveToEnd(dragged, tree.root());
    case DropPlace::Nowhere:
        break;
    }
    return false;
}

} // namespace inkhaven::plot
