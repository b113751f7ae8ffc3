#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace inkhaven::tree {

// A node of a code tree: its text is the code of the record it stands for (a plot, a chapter
// or a scene). Nodes know their parent and their place among their siblings, so a model finds
// them both ways without searching. Nodes are owned and changed by their CodeTree only.
class CodeNode {
public:
    const QString& text() const { return text_; }
    // The hidden root has no parent; top-level nodes have the root as parent.
    CodeNode* parent() const { return parent_; }
    bool isRoot() const { return parent_ == nullptr; }
    int row() const { return row_; }
    int childCount() const { return int(children_.size()); }
    CodeNode* child(int row) const { return children_[size_t(row)].get(); }
    // 0 for a top-level node, one more per level below; -1 for the hidden root.
    int level() const;
    // True for the node itself and every node of its subtree.
    bool isWithin(const CodeNode* ancestor) const;

private:
    friend class CodeTree;
    QString text_;
    CodeNode* parent_ = nullptr;
    int row_ = 0;
    std::vector<std::unique_ptr<CodeNode>> children_;
};

// An ordered tree of record codes, stored as tree text (one line per node, depth first, a TAB
// per level, CR LF). It is the data of the plot tree and of the chapter and scene tree; what
// the two trees do differently (sorting, where a node may go) is up to their owners. Every
// change is said before and after it happens, as an item model needs to hear it, so models and
// views follow the tree without being told by hand.
class CodeTree : public QObject {
    Q_OBJECT
public:
    explicit CodeTree(QObject* parent = nullptr);
    ~CodeTree() override;
    CodeTree(const CodeTree&) = delete;
    CodeTree& operator=(const CodeTree&) = delete;

    CodeNode* root() {
        build();
        return &root_;
    }
    const CodeNode* root() const {
        build();
        return &root_;
    }
    bool isEmpty() const { return root()->children_.empty(); }
    void clear();

    // Rebuilds the tree from stored tree text. On a line indented more than one level below the
    // line before it, answers the error "Invalid level (%d) for item "%s"" and keeps the nodes
    // read before that line. The text is checked now; its nodes are made when the tree is first
    // looked at, so that a large tree that nothing shows costs one pass over its text.
    std::optional<QString> load(const QString& text);
    // The longest node text load() takes (the length of the column the codes are stored in); a
    // longer line is a bad line. 0: no limit.
    void setMaxTextLength(int maxLength) { maxTextLength_ = maxLength; }
    // The stored form of the tree.
    QString text() const;
    // The stored form the tree will have once this node and its subtree are removed (the
    // whole tree for nullptr), so that a removal can be stored before it is made.
    QString textWithout(const CodeNode* left) const;

    // Adds a node as the last child of parent (the root for a top-level node).
    CodeNode* append(CodeNode* parent, const QString& text);
    // Adds a node at row among parent's children (0 to childCount()).
    CodeNode* insert(CodeNode* parent, int row, const QString& text);
    void setText(CodeNode* node, const QString& text);
    // Removes the node with its whole subtree.
    void remove(CodeNode* node);
    // Moves the node with its subtree to stand at row among newParent's children once moved
    // (0 to the number of newParent's other children). Refused (false, nothing changes) for
    // the root, a row out of range, or a newParent that is the node or lies in its subtree.
    bool move(CodeNode* node, CodeNode* newParent, int row);
    // Makes the node the last child of newParent (refused as move() is).
    bool moveToEnd(CodeNode* node, CodeNode* newParent);

    // Puts siblings in a new order in one change. arrange is given the children of parent (and,
    // with Scope::Subtree, of every node below it) in their order and reorders the vector it is
    // given; it must keep the same nodes. Answers whether any node moved; when none did, nothing
    // is said at all.
    enum class Scope { Children, Subtree };
    using Arrange = std::function<void(std::vector<CodeNode*>& siblings)>;
    bool rearrange(CodeNode* parent, Scope scope, const Arrange& arrange);

    // Every node in depth-first order (the order of the stored lines).
    std::vector<CodeNode*> depthFirst() const;
    int nodeCount() const;
    // The node at a depth-first position, or nullptr; the position of a node, or -1.
    CodeNode* nodeAt(int position) const;
    int positionOf(const CodeNode* node) const;

Q_SIGNALS:
    // The whole tree is replaced (load, clear).
    void aboutToReset();
    void resetDone();
    void nodeAboutToBeInserted(inkhaven::tree::CodeNode* parent, int row);
    void nodeInserted(inkhaven::tree::CodeNode* node);
    void nodeAboutToBeRemoved(inkhaven::tree::CodeNode* node);
    void nodeRemoved(inkhaven::tree::CodeNode* parent, int row);
    // row: the node's row under newParent once moved.
    void nodeAboutToBeMoved(inkhaven::tree::CodeNode* node, inkhaven::tree::CodeNode* newParent, int row);
    void nodeMoved(inkhaven::tree::CodeNode* node);
    void textChanged(inkhaven::tree::CodeNode* node);
    // Siblings are put in a new order; no node changes its parent.
    void aboutToRearrange();
    void rearranged();

private:
    // Makes the nodes of a text loaded but not looked at yet.
    void build() const;
    static void renumber(CodeNode* parent, size_t from = 0);
    CodeNode* adopt(CodeNode* parent, int row, std::unique_ptr<CodeNode> node);

    CodeNode root_;
    int maxTextLength_ = 0;
    mutable std::optional<QString> unbuilt_;
};

} // namespace inkhaven::tree
