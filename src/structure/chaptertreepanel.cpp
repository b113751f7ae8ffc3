/*
 * Shows the workspace's chapter tree through a model built by ui::showBookTree. Clicks, key
 * releases and the menu's record commands become signals for the page to act on. ListBox1 holds a
 * drag list of depth-first positions from drag start until the drop. Loading and storing go
 * through workspace and ui helpers keyed by the chapters tree. Storing is refused unless the tree
 * shows the current book and, for a tree read only in part, the author agrees. Placing, renaming
 * and dropping edit the CodeTree directly and take only indexes from the model, while order_ sorts
 * siblings after a rename and on Re-Sort.
 */
#include "structure/chaptertreepanel.h"

#include "store/workspace.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
#include "ui/booktree.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "ui/standardicon.h"

#include "ui_chaptertreepanel.h"

#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace inkhaven::structure {
namespace {
// One constant selects the chapter tree in every workspace and ui helper call below.
constexpr auto chapters = store::Workspace::BookTree::Chapters;
}

ChapterTreePanel::ChapterTreePanel(ui::PageContext& context, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ChapterTreePanel>()), context_(context) {
    ui_->setupUi(this);
    store::Workspace& ws = context.workspace;
    tree::CodeTreeView* view = ui_->TreeView2;
    // Extended selection lets several nodes be dragged together; the view's selectionOrder feeds
    // the drag list.
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    model_ = ui::showBookTree(context, chapters, *view, ui::themeIcon(QStringLiteral("folder")),
                              ui::themeIcon(QStringLiteral("text-x-generic")), *this);
    model_->setLevelNames(QStringLiteral("Chapter"), QStringLiteral("Scene"));
    // After each reset of the shared tree, the drag list's positions mean nothing any more, so the
    // list is cleared. The view is disabled when the tree is empty, and treeReset tells the page
    // to drop what it shows.
    connect(&ws.chapterTree(), &tree::CodeTree::resetDone, this, [this] {
        ui_->ListBox1->clear();
        ui_->TreeView2->setEnabled(!isEmpty());
        Q_EMIT treeReset();
    });
    // Wide enough for a scene's code of some fifteen characters beside its icon, so that the
    // tree never shrinks to its icons when the editors beside it ask for room.
    view->setMinimumWidth(2 * view->indentation() + view->iconSize().width() +
                          15 * view->fontMetrics().averageCharWidth() + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(view, &tree::CodeTreeView::clickedAnywhere, this, &ChapterTreePanel::nodeChosen);
    connect(view, &tree::CodeTreeView::keyReleased, this, &ChapterTreePanel::nodeChosen);
    connect(view, &tree::CodeTreeView::dragStarting, this, &ChapterTreePanel::fillDragList);
    connect(view, &tree::CodeTreeView::dropRequested, this, &ChapterTreePanel::dropOnTree);
    // The point arrives in viewport coordinates and is mapped to the screen for the popup. menu_
    // is read only when a request comes, after setUpMenu has set it.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { menu_->popup(ui_->TreeView2->viewport()->mapToGlobal(point)); });
    setUpMenu();
}

ChapterTreePanel::~ChapterTreePanel() = default;

// The actions come from the form. Record commands only emit signals for the page, while drag,
// sort, expand and collapse are handled here.
void ChapterTreePanel::setUpMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("StructureMenu"));
    menu_->addActions({ui_->NewChapter1, ui_->NewScene1, ui_->DeleteNode1});
    menu_->addSeparator();
    menu_->addActions({ui_->Drag2, ui_->ReSort1, ui_->CopyToClipboard2, ui_->ExpandAll2, ui_->CollapseAll2});
    connect(ui_->NewChapter1, &QAction::triggered, this, &ChapterTreePanel::newChapterRequested);
    connect(ui_->NewScene1, &QAction::triggered, this, &ChapterTreePanel::newSceneRequested);
    connect(ui_->DeleteNode1, &QAction::triggered, this, &ChapterTreePanel::deleteRequested);
    connect(ui_->Drag2, &QAction::triggered, this, &ChapterTreePanel::startMenuDrag);
    connect(ui_->ReSort1, &QAction::triggered, this, &ChapterTreePanel::reSort);
    connect(ui_->CopyToClipboard2, &QAction::triggered, this, &ChapterTreePanel::copyRequested);
    connect(ui_->ExpandAll2, &QAction::triggered, ui_->TreeView2, &QTreeView::expandAll);
    connect(ui_->CollapseAll2, &QAction::triggered, ui_->TreeView2, &QTreeView::collapseAll);
}

// The tree belongs to the workspace, and the panel only reaches it through the context.
tree::CodeTree& ChapterTreePanel::tree() const { return context_.workspace.chapterTree(); }

tree::CodeTreeView& ChapterTreePanel::view() const { return *ui_->TreeView2; }

bool ChapterTreePanel::isEmpty() const { return tree().isEmpty(); }

QModelIndex ChapterTreePanel::selectedNode() const { return ui_->TreeView2->selectedNode(); }

tree::CodeNode* ChapterTreePanel::nodeFor(const QModelIndex& index) const { return model_->nodeFor(index); }

void ChapterTreePanel::selectNode(const QModelIndex& index) { ui_->TreeView2->selectNode(index); }

void ChapterTreePanel::clearSelectedNode() { ui_->TreeView2->clearSelectedNode(); }

void ChapterTreePanel::setNewChapterEnabled(bool enabled) { ui_->NewChapter1->setEnabled(enabled); }

void ChapterTreePanel::clearDragList() { ui_->ListBox1->clear(); }

// --- Loading and storing ------------------------------------------------------------------------

void ChapterTreePanel::loadsectiontreedata() {
    // The tree being read again says treeReset; a text that cannot be read completely is said
    // right after (see ui::showBookTree).
    const auto error = context_.workspace.loadTree(chapters);
    // The load's result is dropped here, and the method returns nothing.
    Q_UNUSED(error)
}

bool ChapterTreePanel::mayStoreTree() {
    // Delegates to the shared helper with this tree's question text.
    return ui::mayStoreBookTree(context_, chapters,
                                QStringLiteral("The stored chapter and scene tree of this book could not be read "
                                               "completely. Replace the stored structure with the part shown?"));
}

bool ChapterTreePanel::storeTreeText() {
    // Never another book's structure over this book's.
    return ui::storeBookTree(context_, chapters);
}

bool ChapterTreePanel::savesectiontreedata() {
    // The book check comes before the question, so nobody is asked about a store that would be
    // refused.
    if (!context_.workspace.treeShowsCurrentBook(chapters) || !mayStoreTree())
        return false;
    // A book row that refuses the text has said so.
    return storeTreeText();
}

// --- Placing, renaming, sorting -------------------------------------------------------------

QModelIndex ChapterTreePanel::placeNewChapterNode(const QString& code) {
    // A new chapter is appended as the root's last child; its index is returned for the caller.
    return model_->indexFor(tree().append(tree().root(), code));
}

QModelIndex ChapterTreePanel::placeNewSceneNode(const QModelIndex& anchor, const QString& code) {
    // Under the selected chapter, or beside the selected scene.
    tree::CodeNode* anchorNode = model_->nodeFor(anchor);
    // A scene anchor yields its chapter, and a chapter anchor yields itself. Without an anchor
    // node the root is used, so the scene lands at the top level. For example, a scene anchor
    // under chapter A puts the new scene last under A.
    tree::CodeNode* parent = anchorNode && anchorNode->level() != 0 ? anchorNode->parent() : anchorNode;
    if (!parent)
        parent = tree().root();
    const QModelIndex node = model_->indexFor(tree().append(parent, code));
    ui_->TreeView2->expand(model_->indexFor(parent));
    return node;
}

void ChapterTreePanel::renameNode(const QModelIndex& index, const QString& code) {
    tree::CodeNode* node = model_->nodeFor(index);
    // A missing node or an unchanged code returns early without re-sorting.
    if (!node || node->text() == code)
        return;
    tree().setText(node, code);
    // Only the renamed node's siblings are re-sorted, and nothing is stored here.
    order_.sortChildren(tree(), node->parent());
}

void ChapterTreePanel::sortAll() { order_.sortAll(tree()); }

void ChapterTreePanel::reSort() {
    // After sorting, the whole tree is stored; if storing is refused, the new order lives only in
    // memory.
    sortAll();
    savesectiontreedata();
}

// --- Dragging --------------------------------------------------------------------------------

void ChapterTreePanel::fillDragList() {
    // The drag list holds the depth-first positions of the selected nodes, in the order in
    // which they were selected.
    ui_->ListBox1->clear();
    // Positions index this depth-first list and are valid at the drop only if the tree has not
    // changed in between. Unmatched selected nodes are skipped.
    const auto nodes = tree().depthFirst();
    for (const QModelIndex& index : ui_->TreeView2->selectionOrder()) {
        const auto found = std::find(nodes.begin(), nodes.end(), model_->nodeFor(index));
        if (found != nodes.end())
            ui_->ListBox1->addItem(QString::number(found - nodes.begin()));
    }
}

void ChapterTreePanel::startMenuDrag() {
    // A menu drag needs a selected node; the list is filled before the view starts dragging.
    if (!selectedNode().isValid())
        return;
    fillDragList();
    ui_->TreeView2->beginMenuDrag();
}

void ChapterTreePanel::dropOnTree(const QPoint& viewportPoint) {
    tree::CodeTreeView* view = ui_->TreeView2;
    // A persistent index, so the target survives the row shifts caused by earlier moves.
    const QPersistentModelIndex target = view->nodeAtPoint(viewportPoint);
    if (!view->selectedNode().isValid() || !target.isValid())
        return;
    const auto nodes = tree().depthFirst();
    QList<QPersistentModelIndex> dragged;
    for (int i = 0; i < ui_->ListBox1->count(); ++i) {
        bool ok = false;
        const int position = ui_->ListBox1->item(i)->text().toInt(&ok);
        // Unparseable or out-of-range entries are dropped; persistent indexes keep the rest
        // pointing at their nodes across moves.
        if (ok && position >= 0 && position < int(nodes.size()))
            dragged << QPersistentModelIndex(model_->indexFor(nodes[size_t(position)]));
    }
    // Chapters never move, and no node moves into its own subtree.
    QList<QPersistentModelIndex> formerParents;
    for (const QPersistentModelIndex& index : std::as_const(dragged)) {
        tree::CodeNode* node = model_->nodeFor(index);
        tree::CodeNode* targetNode = model_->nodeFor(target);
        // Chapters (level 0) are skipped, as is any target inside the dragged node's own subtree.
        if (!node || node->level() == 0 || targetNode->isWithin(node))
            continue;
        // Read before moveToEnd, since the index's parent changes once the node has moved.
        const QPersistentModelIndex oldParent = index.parent();
        if (tree().moveToEnd(node, targetNode))
            formerParents << oldParent;
    }
    // The target is expanded to show the moved nodes, and former parents left empty are collapsed.
    view->expand(target);
    for (const QPersistentModelIndex& parent : std::as_const(formerParents))
        if (parent.isValid() && model_->rowCount(parent) == 0)
            view->collapse(parent);
    // The drag list is cleared and the changed tree is stored.
    ui_->ListBox1->clear();
    savesectiontreedata();
}

} // namespace inkhaven::structure
