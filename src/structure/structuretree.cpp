/*
 * Holds the chapter and scene tree as nodes owned by their parents through unique_ptr, each node
 * keeping a raw parent pointer and its row. Every structural change keeps a node's row equal to
 * its index among its siblings, renumbering the siblings behind a change. The tree is read from
 * and written to tab-indented CR LF text whose lines are in depth-first order, the same order
 * depthFirst and nodeAt use. Sorting orders siblings with a NodeOrder collator, subtree by
 * subtree.
 */
#include "structure/structuretree.h"

#include "store/treetext.h"

#include <algorithm>

namespace inkhaven::structure {

// Counts ancestors minus one: the root has none and gives -1, a top-level node has only the root
// and gives 0, and a scene under it gives 1.
int StructureNode::level() const {
    int level = -1;
    for (const StructureNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

// The walk starts at the node itself, so a node counts as within itself; moveToEnd relies on this
// to refuse moving a node under itself.
bool StructureNode::isWithin(const StructureNode* ancestor) const {
    for (const StructureNode* n = this; n; n = n->parent_)
        if (n == ancestor)
            return true;
    return false;
}

NodeOrder::NodeOrder() : NodeOrder(QLocale()) {}

// Punctuation is not ignored either, so "Ch-1" and "Ch 1" are not equal and keep a fixed order.
NodeOrder::NodeOrder(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseSensitive);
    collator_.setNumericMode(false);
    collator_.setIgnorePunctuation(false);
}

// Only the root's children are dropped; each one's unique_ptr frees its whole subtree.
void StructureTree::clear() { root_.children_.clear(); }

// The reader is given a factory that adds each line's node as the last child of the parent it
// names and answers the new node, so deeper lines that follow can be hung beneath it.
std::optional<QString> StructureTree::load(const QString& text) {
    clear();
    return store::readTreeTextInto(text, &root_, [](StructureNode* parent, QString nodeText) {
        auto node = std::make_unique<StructureNode>();
        node->text_ = std::move(nodeText);
        node->parent_ = parent;
        node->row_ = int(parent->children_.size());
        StructureNode* added = node.get();
        parent->children_.push_back(std::move(node));
        return added;
    });
}

namespace {
// The root's own text is never written and top-level nodes get no TAB; a chapter "C1" with scene
// "S1" gives "C1\r\n\tS1\r\n".
void writeNodes(const StructureNode* parent, int level, QString& out) {
    for (int i = 0; i < parent->childCount(); ++i) {
        const StructureNode* node = parent->child(i);
        out.append(QString(level, QLatin1Char('\t')));
        out.append(node->text());
        out.append(QLatin1String("\r\n"));
        writeNodes(node, level + 1, out);
    }
}

// Pre-order, each node before its children, which matches the line order of text(); the i-th node
// collected is the node of the i-th stored line.
void collect(const StructureNode* parent, std::vector<StructureNode*>& out) {
    for (int i = 0; i < parent->childCount(); ++i) {
        out.push_back(parent->child(i));
        collect(parent->child(i), out);
    }
}

// The root itself is not counted, so an empty tree gives 0.
int countNodes(const StructureNode* parent) {
    int count = parent->childCount();
    for (int i = 0; i < parent->childCount(); ++i)
        count += countNodes(parent->child(i));
    return count;
}
} // namespace

QString StructureTree::text() const {
    QString out;
    writeNodes(&root_, 0, out);
    return out;
}

StructureNode* StructureTree::append(StructureNode* parent, const QString& text) {
    auto node = std::make_unique<StructureNode>();
    node->text_ = text;
    node->parent_ = parent;
    node->row_ = int(parent->children_.size());
    StructureNode* added = node.get();
    parent->children_.push_back(std::move(node));
    return added;
}

// After an erase or a reorder the indexes at and after the change shift; only those rows are
// rewritten.
void StructureTree::renumber(StructureNode* parent, size_t from) {
    for (size_t i = from; i < parent->children_.size(); ++i)
        parent->children_[i]->row_ = int(i);
}

// Erasing the owning pointer destroys the node and its subtree, so the caller's pointer is
// dangling afterwards; the node must not be the root, which has no parent.
void StructureTree::remove(StructureNode* node) {
    StructureNode* parent = node->parent_;
    const size_t row = size_t(node->row_);
    parent->children_.erase(parent->children_.begin() + std::ptrdiff_t(row));
    renumber(parent, row);
}

// The node is taken out of its owning slot before the erase, so the erase does not destroy it.
// Within the same parent it still ends up last, because its new row is read after the erase.
bool StructureTree::moveToEnd(StructureNode* node, StructureNode* newParent) {
    if (!node->parent_ || newParent->isWithin(node))
        return false;
    StructureNode* oldParent = node->parent_;
    const size_t row = size_t(node->row_);
    std::unique_ptr<StructureNode> taken = std::move(oldParent->children_[row]);
    oldParent->children_.erase(oldParent->children_.begin() + std::ptrdiff_t(row));
    renumber(oldParent, row);
    taken->parent_ = newParent;
    taken->row_ = int(newParent->children_.size());
    newParent->children_.push_back(std::move(taken));
    return true;
}

std::vector<StructureNode*> StructureTree::depthFirst() const {
    std::vector<StructureNode*> nodes;
    collect(&root_, nodes);
    return nodes;
}

int StructureTree::nodeCount() const { return countNodes(&root_); }

// Builds the whole depth-first list on each call; a negative position or one past the last node
// gives nullptr.
StructureNode* StructureTree::nodeAt(int position) const {
    const auto nodes = depthFirst();
    return position >= 0 && position < int(nodes.size()) ? nodes[size_t(position)] : nullptr;
}

// Answers false without touching rows when there are fewer than two children or the check pass
// finds every neighbour pair in order.
bool StructureTree::sortChildren(StructureNode* parent, const NodeOrder& order) {
    auto& children = parent->children_;
    if (children.size() < 2)
        return false;
    // A tree stored by this program is already in order, so one pass usually settles it.
    bool sorted = true;
    for (size_t i = 1; i < children.size() && sorted; ++i)
        sorted = order.compare(children[i - 1]->text_, children[i]->text_) <= 0;
    if (sorted)
        return false;
    struct Keyed {
        QCollatorSortKey key;
        std::unique_ptr<StructureNode> node;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(children.size());
    for (auto& child : children) {
        // Each text's collator key is computed once, and the children are moved out, so their
        // slots in children stay empty until they are written back below.
        QCollatorSortKey key = order.key(child->text_);
        keyed.push_back(Keyed{std::move(key), std::move(child)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        children[i] = std::move(keyed[i].node);
    renumber(parent);
    return true;
}

namespace {
// The recursive call is written first so it runs for every child; with the short-circuit the other
// way round, subtrees after the first change would be left unsorted.
bool sortBelow(StructureNode* parent, const NodeOrder& order) {
    bool moved = StructureTree::sortChildren(parent, order);
    for (int i = 0; i < parent->childCount(); ++i)
        moved = sortBelow(parent->child(i), order) || moved;
    return moved;
}
} // namespace

bool StructureTree::sortAll(const NodeOrder& order) { return sortBelow(&root_, order); }

} // namespace inkhaven::structure
