#pragma once

namespace inkhaven::tree {
class CodeNode;
class CodeTree;
} // namespace inkhaven::tree

namespace inkhaven::plot {

// How the author rearranges the plot tree. Every move takes the node with its whole subtree and
// changes only the tree on screen; the arrangement is stored with the next store of the tree.
// Each answers false when the node could not move there.

// Moves the node to stand right before the node above it in the top-to-bottom order of all
// nodes (collapsed ones included), as that node's sibling: a first child moves up before its
// parent; a node after a sibling with descendants moves into that sibling's subtree, before its
// last descendant. Nothing for the first node.
bool moveUp(tree::CodeTree& tree, tree::CodeNode* node);

// Moves the node to stand right before the node two places below it in that order, as that
// node's sibling: a leaf changes places with a following leaf sibling; a node followed by a
// sibling with children moves into it, before its first child. The next-to-last node moves
// after the last node, as its sibling. Nothing for the last node, or when the node two places
// below lies in the node's own subtree.
bool moveDown(tree::CodeTree& tree, tree::CodeNode* node);

// Where a dragged node is dropped.
enum class DropPlace {
    OnNode,     // a node's text or picture: the dragged node becomes its last child
    BeforeNode, // a node's indent area: the dragged node becomes the sibling right before it
    BelowNodes, // the empty space below the last node: the dragged node becomes the last top-level node
    Nowhere,    // an expand button, right of a text, outside the rows
};
// target is the node under the drop point (unused for BelowNodes). A drop onto the dragged node
// or into its subtree changes nothing.
bool dropNode(tree::CodeTree& tree, tree::CodeNode* dragged, tree::CodeNode* target, DropPlace place);

} // namespace inkhaven::plot
