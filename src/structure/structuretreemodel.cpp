/*
 * Presents a StructureTree to Qt views as a one-column item model whose index internal pointers
 * are the tree's nodes; the hidden root is the invalid index. Appending, removing and moving nodes
 * wrap each tree change in the matching begin and end notifications. Sorting goes through reorder,
 * which emits a layout change and carries each persistent index to its node's new row. Drag and
 * drop offer only moves.
 */
#include "structure/structuretreemodel.h"

namespace inkhaven::structure {

StructureTreeModel::StructureTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void StructureTreeModel::setIcons(const QIcon& chapter, const QIcon& scene) {
    chapterIcon_ = chapter;
    sceneIcon_ = scene;
}

// An index of another model is rejected before the cast, so a foreign internal pointer is never
// read as a node.
StructureNode* StructureTreeModel::nodeFor(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<StructureNode*>(index.internalPointer());
}

// An invalid index stands for the root, which makes the new node or the move target top-level.
StructureNode* StructureTreeModel::nodeOrRoot(const QModelIndex& index) {
    StructureNode* node = nodeFor(index);
    return node ? node : tree_.root();
}

// The root and nullptr both map to the invalid index, as Qt expects for the top level.
QModelIndex StructureTreeModel::indexFor(const StructureNode* node) const {
    if (!node || !node->parent())
        return QModelIndex();
    return createIndex(node->row(), 0, const_cast<StructureNode*>(node));
}

// The reset around the rebuild drops every index views hold, persistent ones included; the tree's
// error is passed through.
std::optional<QString> StructureTreeModel::load(const QString& text) {
    beginResetModel();
    auto error = tree_.load(text);
    endResetModel();
    return error;
}

void StructureTreeModel::clear() {
    beginResetModel();
    tree_.clear();
    endResetModel();
}

// The row is the parent's child count before the append, which is where the tree puts the node;
// the new node is not sorted among its siblings here.
QModelIndex StructureTreeModel::appendNode(const QModelIndex& parent, const QString& text) {
    StructureNode* parentNode = nodeOrRoot(parent);
    const int row = parentNode->childCount();
    beginInsertRows(parent, row, row);
    StructureNode* node = tree_.append(parentNode, text);
    endInsertRows();
    return indexFor(node);
}

// A foreign index or unchanged text does nothing. Otherwise the siblings are re-sorted after
// dataChanged, so renaming "D" to "A" among "B" and "D" moves it to row 0.
void StructureTreeModel::setNodeText(const QModelIndex& index, const QString& text) {
    StructureNode* node = nodeFor(index);
    if (!node || node->text() == text)
        return;
    tree_.setText(node, text);
    Q_EMIT dataChanged(index, index);
    sortSiblingsOf(index);
}

// The parent index and row are read before the tree frees the node.
void StructureTreeModel::removeNode(const QModelIndex& index) {
    StructureNode* node = nodeFor(index);
    if (!node)
        return;
    beginRemoveRows(index.parent(), index.row(), index.row());
    tree_.remove(node);
    endRemoveRows();
}

// When the node is already the last child of the target, Qt's beginMoveRows would refuse a
// destination one past its own row, so success is answered without a move.
bool StructureTreeModel::moveNode(const QModelIndex& index, const QModelIndex& newParent) {
    StructureNode* node = nodeFor(index);
    StructureNode* target = nodeOrRoot(newParent);
    if (!node || target->isWithin(node))
        return false;
    const QModelIndex oldParent = index.parent();
    const int destination = target->childCount();
    if (node->parent() == target && node->row() == destination - 1)
        return true; // already the last child there
    // If Qt refuses the move, the tree is left as it was.
    if (!beginMoveRows(oldParent, index.row(), index.row(), newParent, destination))
        return false;
    tree_.moveToEnd(node, target);
    endMoveRows();
    return true;
}

// Each persistent index is remembered by its node before the change; node pointers survive a
// reorder while rows change, so indexFor finds every index's new place. An index whose node was
// not found maps to the invalid index. When nothing moved the persistent indexes are left alone,
// but layoutChanged still pairs layoutAboutToBeChanged.
template <typename Change> void StructureTreeModel::reorder(Change change) {
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<StructureNode*> nodes;
    nodes.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        nodes.push_back(nodeFor(index));
    const bool moved = change();
    if (moved) {
        QModelIndexList after;
        after.reserve(before.size());
        for (StructureNode* node : nodes)
            after << indexFor(node);
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged();
}

void StructureTreeModel::sortAll() {
    reorder([this] { return tree_.sortAll(order_); });
}

void StructureTreeModel::sortSiblingsOf(const QModelIndex& index) {
    StructureNode* node = nodeFor(index);
    if (!node)
        return;
    reorder([this, node] { return StructureTree::sortChildren(node->parent(), order_); });
}

// Only column 0 exists; an invalid parent means the root, and a row beyond its children gives an
// invalid index.
QModelIndex StructureTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return QModelIndex();
    const StructureNode* parentNode = parent.isValid() ? nodeFor(parent) : tree_.root();
    if (!parentNode || row >= parentNode->childCount())
        return QModelIndex();
    return createIndex(row, 0, parentNode->child(row));
}

QModelIndex StructureTreeModel::parent(const QModelIndex& child) const {
    const StructureNode* node = nodeFor(child);
    return node ? indexFor(node->parent()) : QModelIndex();
}

// By Qt's convention only column 0 has children.
int StructureTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const StructureNode* node = parent.isValid() ? nodeFor(parent) : tree_.root();
    return node ? node->childCount() : 0;
}

int StructureTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant StructureTreeModel::data(const QModelIndex& index, int role) const {
    const StructureNode* node = nodeFor(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node->text();
    case Qt::DecorationRole:
        // A node whose parent is the root gets the chapter icon; every deeper node gets the scene
        // icon.
        return node->parent() && !node->parent()->parent() ? chapterIcon_ : sceneIcon_;
    default:
        return QVariant();
    }
}

// The empty area below the items accepts drops only, so a node can be dropped to the top level.
Qt::ItemFlags StructureTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList StructureTreeModel::mimeTypes() const { return {QString::fromLatin1(mimeType)}; }

Qt::DropActions StructureTreeModel::supportedDropActions() const { return Qt::MoveAction; }

Qt::DropActions StructureTreeModel::supportedDragActions() const { return Qt::MoveAction; }

} // namespace inkhaven::structure
