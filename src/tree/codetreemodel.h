#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace inkhaven::tree {

class CodeNode;
class CodeTree;

// A code tree as Qt's views see it: one column, the node text, one icon for top-level nodes
// and one for the nodes below. The model only follows the tree: every change is made through
// the CodeTree, whose signals the model passes on, so selections and remembered indexes stay on
// their nodes.
class CodeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // What a drag inside a code tree view carries; the view's owner moves the nodes itself.
    static constexpr const char* mimeType = "application/x-inkhaven-code-nodes";

    explicit CodeTreeModel(CodeTree& tree, QObject* parent = nullptr);

    CodeTree& tree() const { return tree_; }
    bool isEmpty() const;

    CodeNode* nodeFor(const QModelIndex& index) const;
    // The index of a node; invalid for the root or nullptr.
    QModelIndex indexFor(const CodeNode* node) const;

    void setIcons(const QIcon& topLevel, const QIcon& below);
    // What a screen reader says a node is ("Chapter", "Scene"): the tree's lines are not read.
    void setLevelNames(const QString& topLevel, const QString& below);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

private:
    void followTree();
    void beginMove(CodeNode* node, CodeNode* newParent, int row);
    void beginRearrange();
    void endRearrange();

    CodeTree& tree_;
    QIcon topLevelIcon_;
    QIcon belowIcon_;
    QString topLevelName_;
    QString belowName_;
    // The remembered indexes and their nodes while siblings are being put in a new order.
    QModelIndexList rearrangedIndexes_;
    std::vector<CodeNode*> rearrangedNodes_;
};

} // namespace inkhaven::tree
