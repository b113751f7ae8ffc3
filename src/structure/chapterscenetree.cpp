// The chapter and scene tree: selecting a node, loading and storing the tree, placing new
// nodes, the menu, sorting and dragging.
#include "structure/chapterscenepage.h"

#include "store/tableview.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "structure/structuretreemodel.h"
#include "structure/structuretreeview.h"
#include "ui/filelink.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "ui/standardicon.h"

#include "ui_chapterscenepage.h"

#include <QMenu>

namespace inkhaven::structure {

// Creates the model and wires the view before anything else uses model_. The model gets a folder
// icon and a file icon. Clicks and key releases lead to treeview2select, a drag start to
// fillDragList and a drop to dropOnTree. The context menu is built once, and treeMenu_ and
// newChapterAction_ are kept so that showTreeMenu and treeview2select can reach them later.
void ChapterScenePage::setUpTree() {
    model_ = new StructureTreeModel(this);
    model_->setIcons(ui::standardIcon(QStyle::SP_DirIcon), ui::standardIcon(QStyle::SP_FileIcon));
    StructureTreeView* tree = ui_->TreeView2;
    tree->setModel(model_);
    connect(tree, &StructureTreeView::clickedAnywhere, this, &ChapterScenePage::treeview2select);
    connect(tree, &StructureTreeView::keyReleased, this, &ChapterScenePage::treeview2select);
    connect(tree, &StructureTreeView::dragStarting, this, &ChapterScenePage::fillDragList);
    connect(tree, &StructureTreeView::dropRequested, this, &ChapterScenePage::dropOnTree);
    connect(tree, &QWidget::customContextMenuRequested, this, &ChapterScenePage::showTreeMenu);

    auto* menu = treeMenu_ = new QMenu(this);
    menu->setObjectName(QStringLiteral("StructureMenu"));
    // Adds one named action and connects its trigger to a member function or a lambda on this
    // page. The action is returned so the caller can keep it, as is done for New Chapter.
    const auto add = [this, menu](const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    newChapterAction_ = add("NewChapter1", QStringLiteral("New Chapter"), &ChapterScenePage::addchapter);
    // Switches to the scene tab before addsection runs.
    add("NewScene1", QStringLiteral("New Scene"), [this] {
        showSceneTab();
        addsection();
    });
    add("DeleteNode1", QStringLiteral("Delete"), &ChapterScenePage::deleteFromMenu);
    menu->addSeparator();
    add("Drag2", QStringLiteral("Drag"), &ChapterScenePage::startMenuDrag);
    add("ReSort1", QStringLiteral("Re-Sort"), &ChapterScenePage::reSort);
    add("CopyToClipboard2", QStringLiteral("Copy 2 Clipbrd"), &ChapterScenePage::copyFromMenu);
    // Expanding and collapsing change only the view, never the stored tree text.
    add("ExpandAll2", QStringLiteral("Expand All"), [tree] { tree->expandAll(); });
    add("CollapseAll2", QStringLiteral("Collapse All"), [tree] { tree->collapseAll(); });
}

void ChapterScenePage::showTreeMenu(const QPoint& point) {
    // The request gives a point in viewport coordinates, so it is mapped to global screen
    // coordinates before the menu pops up.
    treeMenu_->popup(ui_->TreeView2->viewport()->mapToGlobal(point));
}

// --- Selecting a node ------------------------------------------------------------------------

void ChapterScenePage::treeview2select() {
    // An empty model has no node to show, so the chapter tabs are disabled and nothing else
    // changes.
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

    // Level 0 is a chapter; any deeper node is handled as a scene, and selecting one disables New
    // Chapter.
    if (model_->nodeFor(node)->level() != 0) {
        newChapterAction_->setEnabled(false);
        showSceneTab();
        store::TableView& scenes = ws.sectionall();
        // The node's text is the record's code, looked up in the "no" column. When no row matches
        // (findFirstRow gives -1) or the table cannot move there, the pending scene edit is
        // cancelled and the node is kept as NodeOnly with empty editors, so a node without a
        // record can still be selected.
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
        // Any pending chapter edit is dropped before the search, and New Chapter is enabled again.
        chapters.cancel();
        newChapterAction_->setEnabled(true);
        showChapterTab();
        setCastTabVisible(true);
        ui_->SceneTabs->setCurrentWidget(ui_->SceneDataSheet);
        const int row = findFirstRow(chapters, QStringLiteral("no"), code);
        if (row >= 0 && chapters.moveTo(row)) {
            // Once the chapter row is current, a pending scene edit is dropped before showChapter
            // runs.
            ws.sectionall().cancel();
            showChapter(node);
        } else {
            chapter_ = Shown();
            chapter_.kind = Shown::NodeOnly;
            chapter_.node = node;
            clearChapterEditors();
        }
    }
    // Whichever branch ran, both toolbars go back to browse mode. The editor enabling is
    // recomputed last, after chapter_ and scene_ have been set.
    setChapterToolbarBrowse();
    setSceneToolbarBrowse();
    updateEditorEnabling();
}

// --- Loading and storing ---------------------------------------------------------------------

void ChapterScenePage::onTreesRebuild() {
    // Storing the tree posts the book row; a rebuild that this causes would only read back
    // the same text and lose the selection.
    if (!storingTree_)
        loadsectiontreedata();
}

// Gives -1 when the book table is closed, empty or has no current row. Loading and storing treat
// -1 as "no book".
qint64 ChapterScenePage::currentBookKey() {
    store::TableView& book = context().workspace.book();
    return book.isOpen() && book.rowCount() > 0 && book.currentRow() >= 0 ? book.rowKey() : -1;
}

// treeBookKey_ records which book the tree was read from, so storing can later refuse after the
// current book changed. With no book the model loads an empty text. A failed load keeps the part
// before the error, and partialTree_ makes mayStoreTree ask before that part overwrites the stored
// text. The reset runs before the message, so the editors are already cleared when the author
// reads it.
void ChapterScenePage::loadsectiontreedata() {
    store::TableView& book = context().workspace.book();
    treeBookKey_ = currentBookKey();
    const QString text = treeBookKey_ >= 0 ? book.text(QStringLiteral("treeplotsection")) : QString();
    const std::optional<QString> error = model_->load(text);
    partialTree_ = error.has_value();
    resetAfterRebuild();
    if (error)
        refuse(QStringLiteral("The chapter and scene tree of this book could not be read completely "
                              "and shows only the part before the error: ") +
               *error);
}

void ChapterScenePage::resetAfterRebuild() {
    // The old nodes are gone and the book may be another one: nothing is shown any more.
    store::Workspace& ws = context().workspace;
    chapter_ = Shown();
    scene_ = Shown();
    // Only open tables are cancelled.
    if (ws.chapterx().isOpen())
        ws.chapterx().cancel();
    if (ws.sectionall().isOpen())
        ws.sectionall().cancel();
    clearChapterEditors();
    clearSceneEditors();
    // Both file link labels go back to the no-link text.
    ui_->Label59->setText(ui::filelink::noLinkText());
    ui_->Label60->setText(ui::filelink::noLinkText());
    showChapterTab();
    setCastTabVisible(true);
    ui_->ListBox1->clear();
    // An empty tree is disabled; treeview2select also checks for emptiness on its own.
    ui_->TreeView2->setEnabled(!model_->isEmpty());
    setChapterToolbarBrowse();
    setSceneToolbarBrowse();
    updateEditorEnabling();
}

// Only a tree loaded with an error needs consent. Once the author agrees, partialTree_ is cleared
// so later saves store without asking again.
bool ChapterScenePage::mayStoreTree() {
    if (!partialTree_)
        return true;
    if (!context().prompter.confirm(ui::Prompter::Tone::Information,
                                    QStringLiteral("The stored chapter and scene tree of this book could not be read "
                                                   "completely. Replace the stored structure with the part shown?")))
        return false;
    partialTree_ = false;
    return true;
}

// Asks nothing; savesectiontreedata is the caller that checks mayStoreTree first.
bool ChapterScenePage::storeTreeText() {
    store::TableView& book = context().workspace.book();
    // Never another book's structure over this book's.
    if (treeBookKey_ < 0 || currentBookKey() != treeBookKey_)
        return false;
    const QString text = context().scratch.passThrough(model_->text());
    // storingTree_ is true only while the value is set and posted, so onTreesRebuild skips the
    // rebuild this post causes. post runs only if setValue succeeded, and the flag is reset either
    // way.
    storingTree_ = true;
    const bool stored = book.setValue(QStringLiteral("treeplotsection"), text) && book.post();
    storingTree_ = false;
    return stored;
}

bool ChapterScenePage::savesectiontreedata() {
    // The book check comes before mayStoreTree, so no question is asked for a tree that would be
    // refused anyway. Declining also yields false, without an error message.
    if (treeBookKey_ < 0 || currentBookKey() != treeBookKey_ || !mayStoreTree())
        return false;
    if (storeTreeText())
        return true;
    showError(context().workspace.book().lastError());
    return false;
}

// A new chapter becomes the last child of the model's root.
QModelIndex ChapterScenePage::placeNewChapterNode(const QString& code) { return model_->appendNode({}, code); }

QModelIndex ChapterScenePage::placeNewSceneNode(const QModelIndex& anchor, const QString& code) {
    // Under the selected chapter, or beside the selected scene.
    const StructureNode* anchorNode = model_->nodeFor(anchor);
    // A chapter anchor (level 0) becomes the parent; for a scene anchor the parent is that scene's
    // chapter. The parent is expanded so the new node is visible.
    const QModelIndex parent = anchorNode && anchorNode->level() == 0 ? anchor : anchor.parent();
    const QModelIndex node = model_->appendNode(parent, code);
    ui_->TreeView2->expand(parent);
    return node;
}

void ChapterScenePage::reSort() {
    // The sorted order is stored at once; if storing is refused, it exists only in the model.
    model_->sortAll();
    savesectiontreedata();
}

// --- The menu's record operations ------------------------------------------------------------

void ChapterScenePage::deleteFromMenu() {
    const QModelIndex node = ui_->TreeView2->selectedNode();
    if (!node.isValid())
        return;
    // The selected node's level decides which record delete runs; with no selection nothing
    // happens.
    if (model_->nodeFor(node)->level() != 0)
        delsection();
    else
        delchapter();
}

void ChapterScenePage::copyFromMenu() {
    const QModelIndex node = ui_->TreeView2->selectedNode();
    if (!node.isValid())
        return;
    // As with delete, the level chooses between copying a scene and copying a chapter.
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
    // The positions are indexes into this depth-first list. dropOnTree maps them back through a
    // fresh list, so they match only if the tree is unchanged between drag start and drop.
    // Selected nodes not found in the list are skipped.
    const auto nodes = model_->tree().depthFirst();
    for (const QModelIndex& index : ui_->TreeView2->selectionOrder()) {
        const StructureNode* node = model_->nodeFor(index);
        const auto found = std::find(nodes.begin(), nodes.end(), node);
        if (found != nodes.end())
            ui_->ListBox1->addItem(QString::number(found - nodes.begin()));
    }
}

void ChapterScenePage::startMenuDrag() {
    // A menu drag needs a selected node; the list is filled before the view starts the drag.
    if (!ui_->TreeView2->selectedNode().isValid())
        return;
    fillDragList();
    ui_->TreeView2->beginMenuDrag();
}

void ChapterScenePage::dropOnTree(const QPoint& viewportPoint) {
    StructureTreeView* tree = ui_->TreeView2;
    // The target is a persistent index, so it stays on the same node while earlier moves shift
    // rows.
    const QPersistentModelIndex target = tree->nodeAtPoint(viewportPoint);
    if (!tree->selectedNode().isValid() || !target.isValid())
        return;
    const auto nodes = model_->tree().depthFirst();
    QList<QPersistentModelIndex> dragged;
    for (int i = 0; i < ui_->ListBox1->count(); ++i) {
        bool ok = false;
        const int position = ui_->ListBox1->item(i)->text().toInt(&ok);
        // Entries that do not parse as numbers or fall outside the list are dropped. The rest
        // become persistent indexes so that each move leaves the later ones correct.
        if (ok && position >= 0 && position < int(nodes.size()))
            dragged << QPersistentModelIndex(model_->indexFor(nodes[size_t(position)]));
    }
    // Chapters never move, and no node moves into its own subtree.
    QList<QPersistentModelIndex> formerParents;
    for (const QPersistentModelIndex& index : std::as_const(dragged)) {
        const StructureNode* node = model_->nodeFor(index);
        if (!node || node->level() == 0 || model_->nodeFor(target)->isWithin(node))
            continue;
        // Taken before the move, because index.parent() gives the new parent once the node has
        // moved.
        const QPersistentModelIndex oldParent = index.parent();
        if (model_->moveNode(index, target))
            formerParents << oldParent;
    }
    // The target is expanded to show the moved nodes. Former parents left with no children are
    // collapsed.
    tree->expand(target);
    for (const QPersistentModelIndex& parent : std::as_const(formerParents))
        if (parent.isValid() && model_->rowCount(parent) == 0)
            tree->collapse(parent);
    // The list has served its drop and is cleared, and the changed tree is stored.
    ui_->ListBox1->clear();
    savesectiontreedata();
}

} // namespace inkhaven::structure
