#pragma once

#include <QCollator>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace inkhaven::structure {

// A node of the chapter and scene tree: its text is a chapter code at the top level and a
// scene code below. Nodes know their parent and their place among their siblings, so a view
// can find them both ways without searching.
class StructureNode {
public:
    const QString& text() const { return text_; }
    // The hidden root has no parent; top-level nodes have the root as parent.
    StructureNode* parent() const { return parent_; }
    int row() const { return row_; }
    int childCount() const { return int(children_.size()); }
    StructureNode* child(int row) const { return children_[size_t(row)].get(); }
    // 0 for a chapter node, 1 and deeper for scene nodes; -1 for the hidden root.
    int level() const;
    // True for the node itself and every node of its subtree.
    bool isWithin(const StructureNode* ancestor) const;

private:
    friend class StructureTree;
    QString text_;
    StructureNode* parent_ = nullptr;
    int row_ = 0;
    std::vector<std::unique_ptr<StructureNode>> children_;
};

// The order of siblings: locale-aware and case-sensitive, digits compared as characters, so
// "Ch 10" comes before "Ch 2".
class NodeOrder {
public:
    NodeOrder();
    explicit NodeOrder(const QLocale& locale);
    int compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }
    QCollatorSortKey key(const QString& text) const { return collator_.sortKey(text); }

private:
    QCollator collator_;
};

class StructureTree {
public:
    StructureTree() = default;
    StructureTree(const StructureTree&) = delete;
    StructureTree& operator=(const StructureTree&) = delete;

    StructureNode* root() { return &root_; }
    const StructureNode* root() const { return &root_; }
    bool isEmpty() const { return root_.children_.empty(); }
    void clear();

    // Rebuilds the tree from stored tree text. On invalid indentation answers the error and
    // keeps the nodes read before the bad line.
    std::optional<QString> load(const QString& text);
    // The stored form: one line per node, depth first, TABs for the level, CR LF.
    QString text() const;

    // Adds a node as the last child of parent (the root for a top-level node).
    StructureNode* append(StructureNode* parent, const QString& text);
    void setText(StructureNode* node, const QString& text) { node->text_ = text; }
    // Removes the node with its whole subtree.
    void remove(StructureNode* node);
    // Makes node the last child of newParent, with its subtree. Refused (false) when newParent
    // is the node itself or lies in its subtree.
    bool moveToEnd(StructureNode* node, StructureNode* newParent);

    // Every node in depth-first order (the order of the stored lines).
    std::vector<StructureNode*> depthFirst() const;
    int nodeCount() const;
    // The node at a depth-first position, or nullptr.
    StructureNode* nodeAt(int position) const;

    // Puts the children of parent in order; answers whether any of them moved. Equal texts
    // keep their order.
    static bool sortChildren(StructureNode* parent, const NodeOrder& order);
    // Sorts the top-level nodes and, below them, the children of every node.
    bool sortAll(const NodeOrder& order);

private:
    static void renumber(StructureNode* parent, size_t from = 0);
    StructureNode root_;
};

} // namespace inkhaven::structure
