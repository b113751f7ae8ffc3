#pragma once

#include "structure/structuretree.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace inkhaven::structure {

// The chapter and scene tree as Qt's views see it: one column, the node text, the chapter
// icon at the top level and the scene icon below. Every change goes through here so that
// selections and remembered nodes follow the nodes.
class StructureTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr const char* mimeType = "application/x-inkhaven-structure-nodes";

    explicit StructureTreeModel(QObject* parent = nullptr);

    const StructureTree& tree() const { return tree_; }
    bool isEmpty() const { return tree_.isEmpty(); }

    StructureNode* nodeFor(const QModelIndex& index) const;
    QModelIndex indexFor(const StructureNode* node) const;

    // Replaces every node by those of the stored text (see StructureTree::load).
    std::optional<QString> load(const QString& text);
    QString text() const { return tree_.text(); }
    void clear();

    // The new node goes last among its siblings; nullptr parent means the top level.
    QModelIndex appendNode(const QModelIndex& parent, const QString& text);
    // Changes a node's text; when it changed, its siblings are put in order at once.
    void setNodeText(const QModelIndex& index, const QString& text);
    void removeNode(const QModelIndex& index);
    // Makes the node the last child of newParent; false (nothing changes) for a move into the
    // node's own subtree.
    bool moveNode(const QModelIndex& index, const QModelIndex& newParent);
    void sortAll();
    void sortSiblingsOf(const QModelIndex& index);

    void setIcons(const QIcon& chapter, const QIcon& scene);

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
    StructureNode* nodeOrRoot(const QModelIndex& index);
    // Runs a change that may reorder siblings, keeping every remembered index on its node.
    template <typename Change> void reorder(Change change);

    StructureTree tree_;
    NodeOrder order_;
    QIcon chapterIcon_;
    QIcon sceneIcon_;
};

} // namespace inkhaven::structure
