/*
 * Shows a CodeTree it holds by reference to Qt's views, turning each of the tree's before and
 * after signals into the matching model calls: resets, row inserts, removals and moves, data
 * changes and layout changes. An index carries its CodeNode in its internal pointer and takes its
 * row from the node's stored row, so no search is needed either way. While siblings are
 * rearranged, the model pairs each remembered index with its node and, afterwards, moves it to
 * that node's new row.
 */
#include "tree/codetreemodel.h"

#include "tree/codetree.h"

namespace inkhaven::tree {

// Following starts at once; tree_ is a reference, so the tree must outlive the model.
CodeTreeModel::CodeTreeModel(CodeTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {
    followTree();
}

void CodeTreeModel::followTree() {
    connect(&tree_, &CodeTree::aboutToReset, this, &CodeTreeModel::beginResetModel);
    connect(&tree_, &CodeTree::resetDone, this, &CodeTreeModel::endResetModel);
    // The tree says the parent and row before the node exists, which is what beginInsertRows
    // needs.
    connect(&tree_, &CodeTree::nodeAboutToBeInserted, this,
            [this](CodeNode* parent, int row) { beginInsertRows(indexFor(parent), row, row); });
    connect(&tree_, &CodeTree::nodeInserted, this, &CodeTreeModel::endInsertRows);
    // This arrives while the node is still in the tree, so its parent and row are read from it.
    connect(&tree_, &CodeTree::nodeAboutToBeRemoved, this,
            [this](CodeNode* node) { beginRemoveRows(indexFor(node->parent()), node->row(), node->row()); });
    connect(&tree_, &CodeTree::nodeRemoved, this, &CodeTreeModel::endRemoveRows);
    connect(&tree_, &CodeTree::nodeAboutToBeMoved, this, &CodeTreeModel::beginMove);
    connect(&tree_, &CodeTree::nodeMoved, this, &CodeTreeModel::endMoveRows);
    // Only the text roles change; the icon depends on the level, which a text change leaves alone.
    connect(&tree_, &CodeTree::textChanged, this, [this](CodeNode* node) {
        const QModelIndex index = indexFor(node);
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::AccessibleTextRole});
    });
    connect(&tree_, &CodeTree::aboutToRearrange, this, &CodeTreeModel::beginRearrange);
    connect(&tree_, &CodeTree::rearranged, this, &CodeTreeModel::endRearrange);
}

void CodeTreeModel::beginMove(CodeNode* node, CodeNode* newParent, int row) {
    // Qt counts the destination among the children as they stand before the move.
    const bool down = node->parent() == newParent && row > node->row();
    const bool moving =
        beginMoveRows(indexFor(node->parent()), node->row(), node->row(), indexFor(newParent), down ? row + 1 : row);
    // The tree already refuses moves into the node's own subtree and skips same-row moves, which
    // beginMoveRows would refuse.
    Q_ASSERT(moving);
    Q_UNUSED(moving)
}

void CodeTreeModel::beginRearrange() {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, so indexes that listeners remember in answer to it are included.
    rearrangedIndexes_ = persistentIndexList();
    rearrangedNodes_.clear();
    rearrangedNodes_.reserve(size_t(rearrangedIndexes_.size()));
    // Nodes keep their addresses while rearranged, so each node still identifies its index
    // afterwards.
    for (const QModelIndex& index : std::as_const(rearrangedIndexes_))
        rearrangedNodes_.push_back(nodeFor(index));
}

void CodeTreeModel::endRearrange() {
    // Every remembered index goes to its node's new row.
    QModelIndexList after;
    after.reserve(rearrangedIndexes_.size());
    for (CodeNode* node : rearrangedNodes_)
        after << indexFor(node);
    changePersistentIndexList(rearrangedIndexes_, after);
    rearrangedIndexes_.clear();
    rearrangedNodes_.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool CodeTreeModel::isEmpty() const { return tree_.isEmpty(); }

void CodeTreeModel::setIcons(const QIcon& topLevel, const QIcon& below) {
    topLevelIcon_ = topLevel;
    belowIcon_ = below;
}

void CodeTreeModel::setLevelNames(const QString& topLevel, const QString& below) {
    topLevelName_ = topLevel;
    belowName_ = below;
}

CodeNode* CodeTreeModel::nodeFor(const QModelIndex& index) const {
    // An index of another model is never cast to a node.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<CodeNode*>(index.internalPointer());
}

QModelIndex CodeTreeModel::indexFor(const CodeNode* node) const {
    if (!node || node->isRoot())
        return QModelIndex();
    return createIndex(node->row(), 0, const_cast<CodeNode*>(node));
}

QModelIndex CodeTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists, and an item of another column has no children.
    if (column != 0 || row < 0 || parent.column() > 0)
        return QModelIndex();
    const CodeNode* parentNode = parent.isValid() ? nodeFor(parent) : tree_.root();
    // A parent index from another model gives nullptr here and so no child.
    if (!parentNode || row >= parentNode->childCount())
        return QModelIndex();
    return createIndex(row, 0, parentNode->child(row));
}

QModelIndex CodeTreeModel::parent(const QModelIndex& child) const {
    const CodeNode* node = nodeFor(child);
    // A top-level node's parent is the root, whose index is invalid.
    return node ? indexFor(node->parent()) : QModelIndex();
}

int CodeTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const CodeNode* node = parent.isValid() ? nodeFor(parent) : tree_.root();
    return node ? node->childCount() : 0;
}

int CodeTreeModel::columnCount(const QModelIndex& parent) const { return parent.column() > 0 ? 0 : 1; }

QVariant CodeTreeModel::data(const QModelIndex& index, int role) const {
    const CodeNode* node = nodeFor(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node->text();
    case Qt::DecorationRole:
        // A node whose parent is the root is top-level.
        return node->parent()->isRoot() ? topLevelIcon_ : belowIcon_;
    case Qt::AccessibleDescriptionRole: {
        const QString& level = node->parent()->isRoot() ? topLevelName_ : belowName_;
        // An empty level name gives no description at all.
        return level.isEmpty() ? QVariant() : QVariant(level);
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags CodeTreeModel::flags(const QModelIndex& index) const {
    // The empty area outside any item takes drops, so nodes can be dropped at the top level.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList CodeTreeModel::mimeTypes() const { return {QString::fromLatin1(mimeType)}; }

Qt::DropActions CodeTreeModel::supportedDropActions() const { return Qt::MoveAction; }

Qt::DropActions CodeTreeModel::supportedDragActions() const { return Qt::MoveAction; }

} // namespace inkhaven::tree
