#include "tree/codetreeview.h"

#include "tree/codetreemodel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace inkhaven::tree {

CodeTreeView::CodeTreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setIndentation(35);
    setIconSize(QSize(20, 20));
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void CodeTreeView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    order_.clear();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CodeTreeView::noteSelection);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { order_.clear(); });
}

void CodeTreeView::noteSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    for (const QModelIndex& index : deselected.indexes())
        order_.removeAll(QPersistentModelIndex(index));
    for (const QModelIndex& index : selected.indexes())
        if (!order_.contains(QPersistentModelIndex(index)))
            order_ << QPersistentModelIndex(index);
}

QList<QModelIndex> CodeTreeView::selectionOrder() const {
    QList<QModelIndex> nodes;
    for (const QPersistentModelIndex& index : order_)
        if (index.isValid() && selectionModel()->isSelected(index))
            nodes << QModelIndex(index);
    return nodes;
}

QModelIndex CodeTreeView::selectedNode() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current;
    return QModelIndex();
}

void CodeTreeView::selectNode(const QModelIndex& index) {
    if (!index.isValid())
        return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void CodeTreeView::clearSelectedNode() {
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

QModelIndex CodeTreeView::nodeAtPoint(const QPoint& viewportPoint) const {
    const Hit hit = hitAt(viewportPoint);
    return hit.part == Hit::Part::Node ? hit.node : QModelIndex();
}

CodeTreeView::Hit CodeTreeView::hitAt(const QPoint& viewportPoint) const {
    Hit hit;
    if (!model() || !viewport()->rect().contains(viewportPoint))
        return hit;
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid()) {
        // Below the last row that is shown, all across the tree.
        QModelIndex last = model()->index(model()->rowCount() - 1, 0);
        while (last.isValid() && isExpanded(last) && model()->rowCount(last) > 0)
            last = model()->index(model()->rowCount(last) - 1, 0, last);
        if (last.isValid() && viewportPoint.y() > visualRect(last).bottom())
            hit.part = Hit::Part::BelowNodes;
        return hit;
    }
    hit.node = index;
    // The cell starts at the icon; left of it lie the indentation and, last, the expand button.
    const QRect cell = visualRect(index);
    if (viewportPoint.x() < cell.left()) {
        const bool decorated = rootIsDecorated() || index.parent().isValid();
        const bool onButton =
            decorated && model()->hasChildren(index) && viewportPoint.x() >= cell.left() - indentation();
        hit.part = onButton ? Hit::Part::Button : Hit::Part::Indent;
        return hit;
    }
    // Only the icon and the text count, not the empty width right of the text.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
    hit.part = viewportPoint.x() < cell.left() + width ? Hit::Part::Node : Hit::Part::RightOfText;
    return hit;
}

void CodeTreeView::beginMenuDrag() {
    menuDrag_ = MenuDrag::Armed;
    haveMenuDragStart_ = false;
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void CodeTreeView::endMenuDrag() {
    menuDrag_ = MenuDrag::Off;
    haveMenuDragStart_ = false;
    viewport()->unsetCursor();
}

void CodeTreeView::mousePressEvent(QMouseEvent* event) {
    // While a menu drag follows the mouse, the press belongs to its drop.
    if (menuDrag_ != MenuDrag::Off) {
        event->accept();
        return;
    }
    // The right button opens the menu for the node under it: a node outside the selection
    // becomes the selected one first (and is shown), one inside it keeps the selection whole.
    if (event->button() == Qt::RightButton) {
        event->accept();
        const QModelIndex node = indexAt(event->position().toPoint());
        if (node.isValid() && !selectionModel()->isSelected(node)) {
            selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
            Q_EMIT clickedAnywhere();
        }
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CodeTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (menuDrag_ != MenuDrag::Off) {
        const QPoint point = event->position().toPoint();
        if (!haveMenuDragStart_) {
            menuDragStart_ = point;
            haveMenuDragStart_ = true;
        } else if (menuDrag_ == MenuDrag::Armed &&
                   (point - menuDragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            menuDrag_ = MenuDrag::Moving;
            viewport()->setCursor(Qt::DragMoveCursor);
        }
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void CodeTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (menuDrag_ != MenuDrag::Off) {
        const bool moving = menuDrag_ == MenuDrag::Moving;
        endMenuDrag();
        event->accept();
        if (moving) {
            Q_EMIT dropRequested(event->position().toPoint());
            // The owner shows the node that is selected once the nodes have moved.
            Q_EMIT clickedAnywhere();
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
    Q_EMIT clickedAnywhere();
}

void CodeTreeView::keyPressEvent(QKeyEvent* event) {
    if (menuDrag_ != MenuDrag::Off && event->key() == Qt::Key_Escape) {
        endMenuDrag();
        event->accept();
        return;
    }
    if (isMenuKey(event)) {
        event->accept();
        openMenuAtCurrentNode();
        return;
    }
    // Only a key pressed here counts when it is released: the Return that chose a menu command
    // is released over the tree, but its command must not be undone by showing the node again.
    if (!event->isAutoRepeat())
        pressedKeys_.insert(event->key());
    QTreeView::keyPressEvent(event);
}

void CodeTreeView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && pressedKeys_.remove(event->key()))
        Q_EMIT keyReleased();
}

void CodeTreeView::focusOutEvent(QFocusEvent* event) {
    // Keys released elsewhere are not this tree's.
    pressedKeys_.clear();
    QTreeView::focusOutEvent(event);
}

bool CodeTreeView::isMenuKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void CodeTreeView::openMenuAtCurrentNode() {
    // The menu opens below the selected node's text, or at the tree's top left without one.
    const QModelIndex node = selectedNode();
    QPoint point(0, 0);
    if (node.isValid()) {
        scrollTo(node);
        const QRect rect = visualRect(node);
        point = QPoint(rect.left() + rect.height() / 2, rect.bottom());
    }
    Q_EMIT customContextMenuRequested(point);
}

bool CodeTreeView::viewportEvent(QEvent* event) {
    // The desktop's own menu key arrives as a context menu event without a place: the menu
    // opens at the selected node as Shift+F10 opens it.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        openMenuAtCurrentNode();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void CodeTreeView::startDrag(Qt::DropActions) {
    if (selectionOrder().isEmpty())
        return;
    Q_EMIT dragStarting();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(CodeTreeModel::mimeType), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    // The drag took the release of the press that selected the dragged node: the owner shows
    // the node that is selected now, so the highlighted node and the shown record agree.
    Q_EMIT clickedAnywhere();
}

void CodeTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this && event->mimeData()->hasFormat(QString::fromLatin1(CodeTreeModel::mimeType))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CodeTreeView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The whole tree accepts the drag; the rules are applied on the drop.
    QTreeView::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CodeTreeView::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The page moves the nodes; the drag itself removes nothing.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    Q_EMIT dropRequested(event->position().toPoint());
}

} // namespace inkhaven::tree
