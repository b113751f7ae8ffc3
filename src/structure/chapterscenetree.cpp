// The chapter and scene tree: selecting a node, loading and storing the tree, placing new
// nodes, the menu, sorting and dragging.
#include "structure/chapterscenepage.h"

#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "ui/standardicon.h"
#include "ui/filelink.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"

#include "ui_chapterscenepage.h"

#include <QMenu>

namespace inkhaven::structure {

tree::CodeTree& ChapterScenePage::chapterTree() { return context().workspace.chapterTree(); }

void ChapterScenePage::setUpTree() {
    store::Workspace& ws = context().workspace;
    // The model follows the workspace's tree before the page does: when the page hears that the
    // tree was read again, the view already shows the new nodes.
    model_ = new tree::CodeTreeModel(ws.chapterTree(), this);
    model_->setIcons(ui::standardIcon(QStyle::SP_DirIcon), ui::standardIcon(QStyle::SP_FileIcon));
    connect(&ws.chapterTree(), &tree::CodeTree::resetDone, this, &ChapterScenePage::resetAfterRebuild);
    connect(&ws, &store::Workspace::storedTreeDamaged, this,
            [this](store::Workspace::BookTree which, const QString& error) {
                if (which == store::Workspace::BookTree::Chapters)
                    sayDamagedTree(error);
            });
    tree::CodeTreeView* tree = ui_->TreeView2;
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setModel(model_);
    connect(tree, &tree::CodeTreeView::clickedAnywhere, this, &ChapterScenePage::treeview2select);
    connect(tree, &tree::CodeTreeView::keyReleased, this, &ChapterScenePage::treeview2select);
    connect(tree, &tree::CodeTreeView::dragStarting, this, &ChapterScenePage::fillDragList);
    connect(tree, &tree::CodeTreeView::dropRequested, this, &ChapterScenePage::dropOnTree);
    connect(tree, &QWidget::customContextMenuRequested, this, &ChapterScenePage::showTreeMenu);

    auto* menu = treeMenu_ = new QMenu(this);
    menu->setObjectName(QStringLiteral("StructureMenu"));
    const auto add = [this, menu](const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    newChapterAction_ = add("NewChapter1", QStringLiteral("New Chapter"), &ChapterScenePage::addchapter);
    add("NewScene1", QStringLiteral("New Scene"), [this] {
        showSceneTab();
        addsection();
    });
    add("DeleteNode1", QStringLiteral("Delete"), &ChapterScenePage::deleteFromMenu);
    menu->addSeparator();
    add("Drag2", QStringLiteral("Drag"), &ChapterScenePage::startMenuDrag);
    add("ReSort1", QStringLiteral("Re-Sort"), &ChapterScenePage::reSort);
    add("CopyToClipboard2", QStringLiteral("Copy 2 Clipbrd"), &ChapterScenePage::copyFromMenu);
    add("ExpandAll2", QStringLiteral("Expand All"), [tree] { tree->expandAll(); });
    add("CollapseAll2", QStringLiteral("Collapse All"), [tree] { tree->collapseAll(); });
}

void ChapterScenePage::showTreeMenu(const QPoint& point) {
    treeMenu_->popup(ui_->TreeView2->viewport()->mapToGlobal(point));
}

// --- Selecting a node ------------------------------------------------------------------------

void ChapterScenePage::treeview2select() {
    if (model_->isEmpty()) {
        ui_->ChapterTabs->setEnabled(false);
        return;
    }
    const QModelIndex node = ui_->TreeView2->selectedNode();
    if (!node.isValid())
        return;
    store::Workspace& ws = context().workspace;
    const QString code = node.data().toString();
    // Selecting abandons a new record that was being entered.
    if (chapter_.kind == Shown::New) {
        chapter_ = Shown();
        ws.chapterx().cancel();
        clearChapterEditors();
    }
    if (scene_.kind == Shown::New) {
        scene_ = Shown();
        ws.sectionall().cancel();
        clearSceneEditors();
    }

    if (model_->nodeFor(node)->level() != 0) {
        newChapterAction_->setEnabled(false);
        showSceneTab();
        store::TableView& scenes = ws.sectionall();
        const int row = findFirstRow(scenes, QStringLiteral("no"), code);
        if (row >= 0 && scenes.moveTo(row)) {
            showScene(node);
        } else {
            scenes.cancel();
            scene_ = Shown();
            scene_.kind = Shown::NodeOnly;
            scene_.node = node;
            clearSceneEditors();
        }
        setCastTabVisible(true);
    } else {
        store::TableView& chapters = ws.chapterx();
        chapters.cancel();
        newChapterAction_->setEnabled(true);
        showChapterTab();
        setCastTabVisible(true);
        ui_->SceneTabs->setCurrentWidget(ui_->SceneDataSheet);
        const int row = findFirstRow(chapters, QStringLiteral("no"), code);
        if (row >= 0 && chapters.moveTo(row)) {
            ws.sectionall().cancel();
            showChapter(node);
        } else {
            chapter_ = Shown();
            chapter_.kind = Shown::NodeOnly;
            chapter_.node = node;
            clearChapterEditors();
        }
    }
    setChapterToolbarBrowse();
    setSceneToolbarBrowse();
    updateEditorEnabling();
}

// --- Loading and storing ---------------------------------------------------------------------

void ChapterScenePage::loadsectiontreedata() {
    // The tree being read again puts the page back to showing nothing (resetAfterRebuild); a
    // text that cannot be read completely is said right after (sayDamagedTree).
    const auto error = context().workspace.loadTree(store::Workspace::BookTree::Chapters);
    Q_UNUSED(error)
}

void ChapterScenePage::sayDamagedTree(const QString& error) {
    refuse(QStringLiteral("The chapter and scene tree of this book could not be read completely "
                          "and shows only the part before the error: ") +
           error);
}

void ChapterScenePage::resetAfterRebuild() {
    // The old nodes are gone and the book may be another one: nothing is shown any more.
    store::Workspace& ws = context().workspace;
    chapter_ = Shown();
    scene_ = Shown();
    if (ws.chapterx().isOpen())
        ws.chapterx().cancel();
    if (ws.sectionall().isOpen())
        ws.sectionall().cancel();
    clearChapterEditors();
    clearSceneEditors();
    ui_->Label59->setText(ui::filelink::noLinkText());
    ui_->Label60->setText(ui::filelink::noLinkText());
    showChapterTab();
    setCastTabVisible(true);
    ui_->ListBox1->clear();
    ui_->TreeView2->setEnabled(!model_->isEmpty());
    setChapterToolbarBrowse();
    setSceneToolbarBrowse();
    updateEditorEnabling();
}

bool ChapterScenePage::mayStoreTree() {
    store::Workspace& ws = context().workspace;
    const auto chapters = store::Workspace::BookTree::Chapters;
    if (!ws.isTreeDamaged(chapters))
        return true;
    if (!context().prompter.confirm(ui::Prompter::Tone::Information,
                                    QStringLiteral("The stored chapter and scene tree of this book could not be read "
                                                   "completely. Replace the stored structure with the part shown?")))
        return false;
    ws.acceptDamagedTree(chapters);
    return true;
}

bool ChapterScenePage::storeTreeText() {
    store::Workspace& ws = context().workspace;
    const auto chapters = store::Workspace::BookTree::Chapters;
    // Never another book's structure over this book's.
    if (!ws.treeShowsCurrentBook(chapters))
        return false;
    // The text passes through the scratch area, which ends empty.
    context().scratch.clear();
    return ws.storeTree(chapters);
}

bool ChapterScenePage::savesectiontreedata() {
    if (!context().workspace.treeShowsCurrentBook(store::Workspace::BookTree::Chapters) || !mayStoreTree())
        return false;
    // A book row that refuses the text has said so.
    return storeTreeText();
}

void ChapterScenePage::renameNode(const QModelIndex& index, const QString& code) {
    tree::CodeNode* node = model_->nodeFor(index);
    if (!node || node->text() == code)
        return;
    // A changed code puts its siblings in order at once.
    chapterTree().setText(node, code);
    order_.sortChildren(chapterTree(), node->parent());
}

QModelIndex ChapterScenePage::placeNewChapterNode(const QString& code) {
    return model_->indexFor(chapterTree().append(chapterTree().root(), code));
}

QModelIndex ChapterScenePage::placeNewSceneNode(const QModelIndex& anchor, const QString& code) {
    // Under the selected chapter, or beside the selected scene.
    tree::CodeNode* anchorNode = model_->nodeFor(anchor);
    tree::CodeNode* parent = anchorNode && anchorNode->level() != 0 ? anchorNode->parent() : anchorNode;
    if (!parent)
        parent = chapterTree().root();
    const QModelIndex node = model_->indexFor(chapterTree().append(parent, code));
    ui_->TreeView2->expand(model_->indexFor(parent));
    return node;
}

void ChapterScenePage::reSort() {
    order_.sortAll(chapterTree());
    savesectiontreedata();
}

// --- The menu's record operations ------------------------------------------------------------

void ChapterScenePage::deleteFromMenu() {
    const QModelIndex node = ui_->TreeView2->selectedNode();
    if (!node.isValid())
        return;
    if (model_->nodeFor(node)->level() != 0)
        delsection();
    else
        delchapter();
}

void ChapterScenePage::copyFromMenu() {
    const QModelIndex node = ui_->TreeView2->selectedNode();
    if (!node.isValid())
        return;
    if (model_->nodeFor(node)->level() != 0)
        section2txt();
    else
        chapter2txt();
}

// --- Dragging --------------------------------------------------------------------------------

void ChapterScenePage::fillDragList() {
    // The drag list holds the depth-first positions of the selected nodes, in the order in
    // which they were selected.
    ui_->ListBox1->clear();
    const auto nodes = chapterTree().depthFirst();
    for (const QModelIndex& index : ui_->TreeView2->selectionOrder()) {
        const tree::CodeNode* node = model_->nodeFor(index);
        const auto found = std::find(nodes.begin(), nodes.end(), node);
        if (found != nodes.end())
            ui_->ListBox1->addItem(QString::number(found - nodes.begin()));
    }
}

void ChapterScenePage::startMenuDrag() {
    if (!ui_->TreeView2->selectedNode().isValid())
        return;
    fillDragList();
    ui_->TreeView2->beginMenuDrag();
}

void ChapterScenePage::dropOnTree(const QPoint& viewportPoint) {
    tree::CodeTreeView* tree = ui_->TreeView2;
    const QPersistentModelIndex target = tree->nodeAtPoint(viewportPoint);
    if (!tree->selectedNode().isValid() || !target.isValid())
        return;
    const auto nodes = chapterTree().depthFirst();
    QList<QPersistentModelIndex> dragged;
    for (int i = 0; i < ui_->ListBox1->count(); ++i) {
        bool ok = false;
        const int position = ui_->ListBox1->item(i)->text().toInt(&ok);
        if (ok && position >= 0 && position < int(nodes.size()))
            dragged << QPersistentModelIndex(model_->indexFor(nodes[size_t(position)]));
    }
    // Chapters never move, and no node moves into its own subtree.
    QList<QPersistentModelIndex> formerParents;
    for (const QPersistentModelIndex& index : std::as_const(dragged)) {
        tree::CodeNode* node = model_->nodeFor(index);
        tree::CodeNode* targetNode = model_->nodeFor(target);
        if (!node || node->level() == 0 || targetNode->isWithin(node))
            continue;
        const QPersistentModelIndex oldParent = index.parent();
        if (chapterTree().moveToEnd(node, targetNode))
            formerParents << oldParent;
    }
    tree->expand(target);
    for (const QPersistentModelIndex& parent : std::as_const(formerParents))
        if (parent.isValid() && model_->rowCount(parent) == 0)
            tree->collapse(parent);
    ui_->ListBox1->clear();
    savesectiontreedata();
}

} // namespace inkhaven::structure
