#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>

namespace inkhaven::tree {

// The tree control of a code tree (the plot tree, the chapter and scene tree): 35 pixels per
// level, no editing in place, the order in which nodes were selected kept for dragging, a right
// click that selects the node under it (unless it is selected already) and opens the owner's
// menu, Shift+F10 and the menu key opening that menu at the selected node, a click or a key
// pressed and released in the tree said as such, and a drag that is either the usual press-and-move or one started from
// the menu. The drag moves nothing itself: the owner hears where it was dropped and decides.
// How many nodes may be selected at once is the owner's to set.
class CodeTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit CodeTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The selected nodes in the order in which they were selected.
    QList<QModelIndex> selectionOrder() const;
    // The node the author selected last, or an invalid index when nothing is selected.
    QModelIndex selectedNode() const;
    void selectNode(const QModelIndex& index);
    void clearSelectedNode();
    // The node whose text or icon lies under a point of the viewport, or an invalid index.
    QModelIndex nodeAtPoint(const QPoint& viewportPoint) const;
    // What lies under a point of the viewport: a node's text or icon, the indent area left of
    // it, its expand button, the empty width right of its text, the empty space below the last
    // node, or none of these (outside the rows).
    struct Hit {
        enum class Part { Node, Indent, Button, RightOfText, BelowNodes, Outside };
        Part part = Part::Outside;
        QModelIndex node; // the node of the row under the point, for the first four parts
    };
    Hit hitAt(const QPoint& viewportPoint) const;

    // Starts the drag that the menu's "Drag" begins: it follows the mouse once it has moved a
    // few pixels and drops where the next click is released; Escape abandons it.
    void beginMenuDrag();
    bool isMenuDragging() const { return menuDrag_ != MenuDrag::Off; }

Q_SIGNALS:
    // A click anywhere in the tree (its release) or a key released while the tree has the focus.
    void clickedAnywhere();
    void keyReleased();
    // A drag begins with the mouse; the page notes what is dragged.
    void dragStarting();
    // A drag ends over the tree at this viewport point.
    void dropRequested(const QPoint& viewportPoint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class MenuDrag { Off, Armed, Moving };
    void endMenuDrag();
    void noteSelection(const QItemSelection& selected, const QItemSelection& deselected);
    // Shift+F10 and the menu key open the owner's menu, as a right click does.
    static bool isMenuKey(const QKeyEvent* event);
    void openMenuAtCurrentNode();

    QList<QPersistentModelIndex> order_;
    MenuDrag menuDrag_ = MenuDrag::Off;
    QPoint menuDragStart_;
    bool haveMenuDragStart_ = false;
    QSet<int> pressedKeys_;
};

} // namespace inkhaven::tree
