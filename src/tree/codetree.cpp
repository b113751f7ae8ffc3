/*
 * Holds record codes as an ordered tree whose parents own their children and whose nodes keep
 * their own row, so every insert or erase renumbers the siblings after it. Loading is lazy: load()
 * checks the text and keeps it in unbuilt_, and build() makes the nodes the first time root() is
 * asked for. Each change is wrapped in a before and after signal pair, emitted with the tree still
 * unchanged and then once it has changed. The stored text is written in two passes, one that
 * measures the exact length and one that fills a string of that size.
 */
#include "tree/codetree.h"

#include "tree/treetext.h"

#include <algorithm>
#include <unordered_map>

namespace inkhaven::tree {

// Counts ancestors from -1: the root has none (-1), and a top-level node has only the root (0).
int CodeNode::level() const {
    int level = -1;
    for (const CodeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

// The walk starts at the node itself, so a node is within itself; it ends after the root.
bool CodeNode::isWithin(const CodeNode* ancestor) const {
    for (const CodeNode* n = this; n; n = n->parent_)
        if (n == ancestor)
            return true;
    return false;
}

namespace {

// The length of the stored lines of parent's subtree, leaving out the subtree of left.
qsizetype textLength(const CodeNode* parent, int level, const CodeNode* left) {
    // Each line is level TABs, the text and CR LF; a top-level "A" with one child "B" gives 0+1+2
    // + 1+1+2 = 7. Skipping left also skips its subtree, because the recursion never enters it.
    qsizetype length = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const CodeNode* node = parent->child(i);
        if (node != left)
            length += level + node->text().size() + 2 + textLength(node, level + 1, left);
    }
    return length;
}

// Writes the lines at out and answers where they end; leaves out the subtree of left (nullptr:
// nothing). The text is sized beforehand, so a large tree is written without growing it.
QChar* writeNodes(const CodeNode* parent, int level, const CodeNode* left, QChar* out) {
    for (int i = 0; i < parent->childCount(); ++i) {
        const CodeNode* node = parent->child(i);
        if (node == left)
            continue;
        out = std::fill_n(out, level, QLatin1Char('\t'));
        out = std::copy_n(node->text().constData(), node->text().size(), out);
        *out++ = QLatin1Char('\r');
        *out++ = QLatin1Char('\n');
        out = writeNodes(node, level + 1, left, out);
    }
    return out;
}

// Pre-order: each node comes before its children, the same order as the stored lines.
void collect(const CodeNode* parent, std::vector<CodeNode*>& out) {
    for (int i = 0; i < parent->childCount(); ++i) {
        out.push_back(parent->child(i));
        collect(parent->child(i), out);
    }
}

// The parent itself is not counted, so for the root this is the number of real nodes.
int countNodes(const CodeNode* parent) {
    int count = parent->childCount();
    for (int i = 0; i < parent->childCount(); ++i)
        count += countNodes(parent->child(i));
    return count;
}

} // namespace

CodeTree::CodeTree(QObject* parent) : QObject(parent) {}

CodeTree::~CodeTree() = default;

// Rows before from are unchanged by an insert or erase at from; only later siblings shift.
void CodeTree::renumber(CodeNode* parent, size_t from) {
    for (size_t i = from; i < parent->children_.size(); ++i)
        parent->children_[i]->row_ = int(i);
}

CodeNode* CodeTree::adopt(CodeNode* parent, int row, std::unique_ptr<CodeNode> node) {
    CodeNode* added = node.get();
    node->parent_ = parent;
    parent->children_.insert(parent->children_.begin() + row, std::move(node));
    // Every later sibling has moved down by one.
    renumber(parent, size_t(row));
    return added;
}

// The pending text is dropped too, or a later root() would build it back.
void CodeTree::clear() {
    Q_EMIT aboutToReset();
    unbuilt_.reset();
    root_.children_.clear();
    Q_EMIT resetDone();
}

// The old nodes go and the text is kept unbuilt between the two reset signals, so models see one
// reset and then ask for the new nodes.
std::optional<QString> CodeTree::load(const QString& text) {
    Q_EMIT aboutToReset();
    root_.children_.clear();
    auto error = treeTextError(text, maxTextLength_);
    unbuilt_ = text;
    Q_EMIT resetDone();
    return error;
}

// unbuilt_ is mutable and cleared before reading, so each loaded text is built once and only on
// first access.
void CodeTree::build() const {
    if (!unbuilt_)
        return;
    const QString text = std::move(*unbuilt_);
    unbuilt_.reset();
    // Said as a reset when the text was loaded; the nodes before a bad line stand, as checked then.
    CodeNode* root = &const_cast<CodeTree*>(this)->root_;
    [[maybe_unused]] const auto error = readTreeTextInto(
        text, root,
        [](CodeNode* parent, QString nodeText) {
            auto node = std::make_unique<CodeNode>();
            node->text_ = std::move(nodeText);
            node->parent_ = parent;
            // Nodes are only ever appended here, so the current child count is the new node's row
            // and no renumbering is needed.
            node->row_ = int(parent->children_.size());
            CodeNode* added = node.get();
            parent->children_.push_back(std::move(node));
            return added;
        },
        maxTextLength_);
}

QString CodeTree::text() const { return textWithout(nullptr); }

// Both walks must skip the same subtree; the assertion checks that the written length matches the
// measured one.
QString CodeTree::textWithout(const CodeNode* left) const {
    const qsizetype length = textLength(root(), 0, left);
    // An empty tree is stored as no text at all, as before it had a line.
    if (length == 0)
        return QString();
    QString out(length, Qt::Uninitialized);
    [[maybe_unused]] const QChar* end = writeNodes(root(), 0, left, out.data());
    Q_ASSERT(end == out.constData() + out.size());
    return out;
}

CodeNode* CodeTree::append(CodeNode* parent, const QString& text) { return insert(parent, parent->childCount(), text); }

CodeNode* CodeTree::insert(CodeNode* parent, int row, const QString& text) {
    // row may equal childCount(), which appends.
    Q_ASSERT(row >= 0 && row <= parent->childCount());
    auto node = std::make_unique<CodeNode>();
    node->text_ = text;
    Q_EMIT nodeAboutToBeInserted(parent, row);
    CodeNode* added = adopt(parent, row, std::move(node));
    Q_EMIT nodeInserted(added);
    return added;
}

void CodeTree::setText(CodeNode* node, const QString& text) {
    // The root and an unchanged text are ignored without any signal.
    if (node->isRoot() || node->text_ == text)
        return;
    node->text_ = text;
    Q_EMIT textChanged(node);
}

void CodeTree::remove(CodeNode* node) {
    if (node->isRoot())
        return;
    CodeNode* parent = node->parent_;
    // The row is saved first: erasing destroys the node and its subtree.
    const int row = node->row_;
    // Said while the node is still in place, so listeners can read its parent and row.
    Q_EMIT nodeAboutToBeRemoved(node);
    parent->children_.erase(parent->children_.begin() + row);
    renumber(parent, size_t(row));
    Q_EMIT nodeRemoved(parent, row);
}

bool CodeTree::move(CodeNode* node, CodeNode* newParent, int row) {
    // newParent->isWithin(node) also refuses a move onto the node itself.
    if (node->isRoot() || newParent->isWithin(node))
        return false;
    CodeNode* oldParent = node->parent_;
    // Within the same parent the node leaves before it is placed, so one fewer sibling counts;
    // three children under one parent allow rows 0 to 2.
    const int others = newParent->childCount() - (oldParent == newParent ? 1 : 0);
    if (row < 0 || row > others)
        return false;
    // Staying in place is taken as done, with no signals.
    if (oldParent == newParent && node->row_ == row)
        return true;
    Q_EMIT nodeAboutToBeMoved(node, newParent, row);
    const int oldRow = node->row_;
    // Ownership is taken out before the erase, so the node and its subtree survive it.
    std::unique_ptr<CodeNode> taken = std::move(oldParent->children_[size_t(oldRow)]);
    oldParent->children_.erase(oldParent->children_.begin() + oldRow);
    renumber(oldParent, size_t(oldRow));
    // row is read among the children as they stand after the removal.
    adopt(newParent, row, std::move(taken));
    Q_EMIT nodeMoved(node);
    return true;
}

bool CodeTree::moveToEnd(CodeNode* node, CodeNode* newParent) {
    // Same parent with three children gives 2 (last); another parent with three gives 3.
    const int others = newParent->childCount() - (node->parent_ == newParent ? 1 : 0);
    return move(node, newParent, others);
}

bool CodeTree::rearrange(CodeNode* parent, Scope scope, const Arrange& arrange) {
    // Every new order is worked out first, so that a tree already in order says nothing.
    struct Order {
        CodeNode* parent;
        std::vector<CodeNode*> children;
    };
    std::vector<Order> changed;
    // Worked as a stack; with Scope::Children only parent's own list is looked at.
    std::vector<CodeNode*> pending{parent};
    while (!pending.empty()) {
        CodeNode* node = pending.back();
        pending.pop_back();
        std::vector<CodeNode*> children;
        children.reserve(node->children_.size());
        for (const auto& child : node->children_)
            children.push_back(child.get());
        if (scope == Scope::Subtree)
            pending.insert(pending.end(), children.begin(), children.end());
        // A list of fewer than two cannot change order, so arrange is not called for it.
        if (children.size() < 2)
            continue;
        std::vector<CodeNode*> arranged = children;
        arrange(arranged);
        Q_ASSERT(arranged.size() == children.size());
        if (arranged != children)
            changed.push_back(Order{node, std::move(arranged)});
    }
    if (changed.empty())
        return false;

    Q_EMIT aboutToRearrange();
    for (Order& order : changed) {
        auto& children = order.parent->children_;
        // Each unique_ptr is moved out keyed by its raw pointer, then put back in the new order; a
        // node that arrange did not keep trips the assertion.
        std::unordered_map<CodeNode*, std::unique_ptr<CodeNode>> owned;
        owned.reserve(children.size());
        for (auto& child : children)
            owned.emplace(child.get(), std::move(child));
        for (size_t i = 0; i < children.size(); ++i) {
            auto found = owned.find(order.children[i]);
            Q_ASSERT(found != owned.end());
            children[i] = std::move(found->second);
        }
        // Every row in the list may have changed, so all are renumbered.
        renumber(order.parent);
    }
    Q_EMIT rearranged();
    return true;
}

std::vector<CodeNode*> CodeTree::depthFirst() const {
    std::vector<CodeNode*> nodes;
    collect(root(), nodes);
    return nodes;
}

int CodeTree::nodeCount() const { return countNodes(root()); }

CodeNode* CodeTree::nodeAt(int position) const {
    // The whole tree is walked on each call, so this costs time in proportion to the node count.
    const auto nodes = depthFirst();
    return position >= 0 && position < int(nodes.size()) ? nodes[size_t(position)] : nullptr;
}

int CodeTree::positionOf(const CodeNode* node) const {
    const auto nodes = depthFirst();
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    return found == nodes.end() ? -1 : int(found - nodes.begin());
}

} // namespace inkhaven::tree
