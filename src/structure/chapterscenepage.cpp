/*
 * Builds the chapter-and-scene page from a tree panel, a chapter RecordForm, a scene RecordForm
 * and a CastPanel on the scene form's cast sheet, and connectParts wires their signals to the
 * page's handlers. Only one of the Chapter and Scene tabs is visible at a time, and showingForm
 * answers the form on the visible one. Choosing a tree node moves the chapter or scene view to the
 * first row whose "no" equals the node's text and shows that row, or only the node, in the
 * matching form. postRecord saves a form's row and its tree change together through
 * saveRecordWithTree. deleteWithNode passes the node and the record's key to book::deleteChapter
 * or book::deleteScene.
 */
#include "structure/chapterscenepage.h"

#include "book/bookdeletion.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/castpanel.h"
#include "structure/chaptertreepanel.h"
#include "structure/recordform.h"
#include "structure/recordsave.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "ui/texts.h"

#include "ui_chapterscenepage.h"

#include <algorithm>

namespace inkhaven::structure {

ChapterScenePage::ChapterScenePage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::ChapterScenePage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet37"));
    setAccessibleName(caption());

    treePanel_ = new ChapterTreePanel(context, this);
    ui_->ChapterSceneSplitter->insertWidget(0, treePanel_);
    ui_->ChapterSceneSplitter->setStretchFactor(0, 0);
    ui_->ChapterSceneSplitter->setStretchFactor(1, 1);
    // The tree keeps room for a scene's code however wide the scene's editors want to be.
    const int treeWidth = treePanel_->minimumSizeHint().width();
    // The tree side gets at least 260 or its own hint width, whichever is larger. A hint of 300,
    // for example, gives the tree 300.
    ui_->ChapterSceneSplitter->setSizes({std::max(260, treeWidth), 420});
    chapterForm_ = new RecordForm(RecordForm::Kind::Chapter, context, ui_->ChapterSheet);
    ui_->ChapterSheetLayout->addWidget(chapterForm_);
    sceneForm_ = new RecordForm(RecordForm::Kind::Scene, context, ui_->SceneSheet);
    ui_->SceneSheetLayout->addWidget(sceneForm_);
    // The cast panel gets the scene form so that it can check which scene is shown, and it lives
    // on that form's cast sheet.
    castPanel_ = new CastPanel(context, *sceneForm_, sceneForm_->castSheet());
    sceneForm_->castSheet()->layout()->addWidget(castPanel_);
    connectParts();

    // Start-up: the "Scene" tab is hidden until a scene is shown; nothing to edit yet.
    showChapterTab();
    // Built after a book was selected: the page starts on the tree the workspace holds for it,
    // as if that tree had just been read.
    if (context.workspace.isOpen())
        resetAfterRebuild();
}

ChapterScenePage::~ChapterScenePage() = default;

void ChapterScenePage::connectParts() {
    // newScene switches to the Scene tab before addsection runs. The scene form's own request
    // connects straight to addsection, because the Scene tab is already showing when that form
    // asks.
    const auto newScene = [this] {
        showSceneTab();
        addsection();
    };
    connect(treePanel_, &ChapterTreePanel::nodeChosen, this, &ChapterScenePage::treeview2select);
    connect(treePanel_, &ChapterTreePanel::treeReset, this, &ChapterScenePage::resetAfterRebuild);
    connect(treePanel_, &ChapterTreePanel::newChapterRequested, this, &ChapterScenePage::addchapter);
    connect(treePanel_, &ChapterTreePanel::newSceneRequested, this, newScene);
    connect(treePanel_, &ChapterTreePanel::deleteRequested, this, &ChapterScenePage::deleteFromMenu);
    connect(treePanel_, &ChapterTreePanel::copyRequested, this, &ChapterScenePage::copyFromMenu);

    connect(chapterForm_, &RecordForm::createChapterRequested, this, &ChapterScenePage::addchapter);
    connect(chapterForm_, &RecordForm::createSceneRequested, this, newScene);
    connect(chapterForm_, &RecordForm::deleteRequested, this, &ChapterScenePage::delchapter);
    connect(chapterForm_, &RecordForm::saveRequested, this, &ChapterScenePage::chapterpostit);
    // Focus returns to the tree, and the signal carries the node that is selected there.
    connect(chapterForm_, &RecordForm::wordCountRequested, this, [this] {
        treeView().setFocus();
        Q_EMIT chapterWordCountRequested(treePanel_->nodeFor(treePanel_->selectedNode()));
    });
    connect(sceneForm_, &RecordForm::createSceneRequested, this, &ChapterScenePage::addsection);
    connect(sceneForm_, &RecordForm::deleteRequested, this, &ChapterScenePage::delsection);
    connect(sceneForm_, &RecordForm::saveRequested, this, &ChapterScenePage::scenepostit);
    connect(sceneForm_, &RecordForm::wordCountRequested, this, &ChapterScenePage::sceneWordCountRequested);
    // Making the cast sheet current refreshes the cast panel's grid, combo box and delete button.
    connect(sceneForm_->tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (sceneForm_->tabs()->widget(index) == sceneForm_->castSheet())
            TabSheet15Show();
    });

    store::TableView& book = context().workspace.book();
    // The title follows the book view after a row change, a reset and an update of its row.
    for (auto signal : {&store::TableView::currentRowChanged, &store::TableView::resetDone})
        connect(&book, signal, this, &ChapterScenePage::refreshBookTitle);
    connect(&book, &store::TableView::rowUpdated, this, &ChapterScenePage::refreshBookTitle);
    // A page built after a book was selected shows that book's title at once.
    refreshBookTitle();
}

tree::CodeTreeModel& ChapterScenePage::treeModel() const { return treePanel_->model(); }

tree::CodeTreeView& ChapterScenePage::treeView() const { return treePanel_->view(); }

bool ChapterScenePage::chapterisnew() const { return chapterForm_->isNew(); }

bool ChapterScenePage::sectionisnew() const { return sceneForm_->isNew(); }

void ChapterScenePage::showError(const QString& text) { ui::showError(context().prompter, text); }

void ChapterScenePage::refreshBookTitle() {
    store::TableView& book = context().workspace.book();
    // A closed book view shows an empty title.
    chapterForm_->setBookTitle(book.isOpen() ? book.text(QStringLiteral("title")) : QString());
}

// --- Tabs, toolbars, enabling ------------------------------------------------------------------

void ChapterScenePage::showChapterTab() {
    QTabWidget* tabs = ui_->ChapterSceneTabs;
    const int chapter = tabs->indexOf(ui_->ChapterSheet);
    tabs->setTabVisible(chapter, true);
    tabs->setCurrentIndex(chapter);
    // The other sheet is hidden only after this one has been made visible and current.
    tabs->setTabVisible(tabs->indexOf(ui_->SceneSheet), false);
}

void ChapterScenePage::showSceneTab() {
    QTabWidget* tabs = ui_->ChapterSceneTabs;
    const int scene = tabs->indexOf(ui_->SceneSheet);
    tabs->setTabVisible(scene, true);
    tabs->setCurrentIndex(scene);
    tabs->setTabVisible(tabs->indexOf(ui_->ChapterSheet), false);
}

bool ChapterScenePage::chapterTabShowing() const { return ui_->ChapterSceneTabs->currentWidget() == ui_->ChapterSheet; }

bool ChapterScenePage::sceneTabShowing() const { return ui_->ChapterSceneTabs->currentWidget() == ui_->SceneSheet; }

// A scene can be added only when the tree has nodes and one of them is selected.
bool ChapterScenePage::canAddScene() const { return !treePanel_->isEmpty() && treePanel_->selectedNode().isValid(); }

void ChapterScenePage::toolbarsBrowse() {
    chapterForm_->toolbarBrowse(canAddScene());
    sceneForm_->toolbarBrowse(canAddScene());
}

void ChapterScenePage::updateEnabling() {
    chapterForm_->updateEnabling();
    sceneForm_->updateEnabling();
}

void ChapterScenePage::pressF4() {
    // F4 saves only a record whose editing has begun; a new record's first save is the button's.
    store::Workspace& ws = context().workspace;
    if (chapterTabShowing() && ws.chapterx().state() == store::TableView::State::Edit)
        chapterpostit();
    else if (sceneTabShowing() && ws.sectionall().state() == store::TableView::State::Edit)
        scenepostit();
}

void ChapterScenePage::TabSheet37Show() {
    // The cast grid gets its model on the page's first showing, and later calls return early.
    castPanel_->attachGrid();
    // The current book changed without its trees being read (a new book, say): show its tree.
    if (!context().workspace.treeShowsCurrentBook(store::Workspace::BookTree::Chapters))
        loadsectiontreedata();
    chapterForm_->clearEditors();
    const RecordForm::Toolbar& chapter = chapterForm_->toolbar();
    const RecordForm::Toolbar& scene = sceneForm_->toolbar();
    chapter.save->setEnabled(false);
    // The chapter editors were just emptied: unless a new chapter is being entered, they show
    // no record any more, and the chapter node must not stay selected as if they did.
    if (!chapterForm_->isNew()) {
        chapterForm_->showNothing();
        if (chapterTabShowing())
            treePanel_->clearSelectedNode();
    }
    // An empty tree disables its view and every link, unlink, remove and new-scene action.
    // Otherwise the tree is sorted and each action follows what the forms show.
    if (treePanel_->isEmpty()) {
        treePanel_->view().setEnabled(false);
        for (QAction* a : {chapter.remove, chapter.createScene, chapter.link, chapter.unlink, scene.link, scene.unlink})
            a->setEnabled(false);
    } else {
        treePanel_->view().setEnabled(true);
        treePanel_->sortAll();
        // Removing is offered when the chapter form's shown record has a tree node.
        chapter.remove->setEnabled(chapterForm_->shown().hasNode());
        // A new scene is offered only when no new chapter is being entered and a node is selected.
        chapter.createScene->setEnabled(!chapterForm_->isNew() && canAddScene());
        chapter.link->setEnabled(chapterForm_->showsRecord());
        chapter.unlink->setEnabled(chapterForm_->showsRecord());
        scene.link->setEnabled(sceneForm_->showsRecord());
        scene.unlink->setEnabled(sceneForm_->showsRecord());
    }
    updateEnabling();
}

// --- The tree ----------------------------------------------------------------------------------

void ChapterScenePage::loadsectiontreedata() { treePanel_->loadsectiontreedata(); }

bool ChapterScenePage::savesectiontreedata() { return treePanel_->savesectiontreedata(); }

void ChapterScenePage::reSort() { treePanel_->reSort(); }

void ChapterScenePage::resetAfterRebuild() {
    // The old nodes are gone and the book may be another one: nothing is shown any more.
    store::Workspace& ws = context().workspace;
    // Both forms drop what they showed, and any pending edit on an open view is cancelled.
    chapterForm_->showNothing();
    sceneForm_->showNothing();
    if (ws.chapterx().isOpen())
        ws.chapterx().cancel();
    if (ws.sectionall().isOpen())
        ws.sectionall().cancel();
    chapterForm_->setLinkLabelToNoLink();
    sceneForm_->setLinkLabelToNoLink();
    showChapterTab();
    sceneForm_->setCastTabVisible(true);
    toolbarsBrowse();
    updateEnabling();
}

void ChapterScenePage::treeview2select() {
    // With no nodes, the chapter form's tabs are disabled and nothing is chosen.
    if (treePanel_->isEmpty()) {
        chapterForm_->tabs()->setEnabled(false);
        return;
    }
    QPersistentModelIndex chosen = treePanel_->selectedNode();
    if (!chosen.isValid())
        return;
    // Typing that showing the node would drop is settled first; a save moves the selection to
    // the saved node, so the chosen one is selected again.
    RecordForm* showing = showingForm();
    if (showing->hasUnsavedTyping()) {
        if (!settleUnsavedTyping()) {
            // When settling is refused, the selection goes back to the node of the form still
            // showing, or to no node.
            if (showing->shown().node.isValid())
                treePanel_->selectNode(showing->shown().node);
            else
                treePanel_->clearSelectedNode();
            return;
        }
        // chosen is a persistent index, so it turns invalid if its node left the model during the
        // save.
        if (!chosen.isValid())
            return;
        treePanel_->selectNode(chosen);
    }
    const QModelIndex node = chosen;
    store::Workspace& ws = context().workspace;
    // The node's text is the code matched against the "no" column.
    const QString code = node.data().toString();
    // Selecting abandons a new record that was being entered.
    chapterForm_->abandonNew();
    sceneForm_->abandonNew();

    // Any node below level 0 is a scene. A scene node without a row, or one the view cannot move
    // to, is shown as a node only, with the scenes view cancelled.
    if (treePanel_->nodeFor(node)->level() != 0) {
        treePanel_->setNewChapterEnabled(false);
        showSceneTab();
        store::TableView& scenes = ws.sectionall();
        const int row = store::findFirstRow(scenes, QStringLiteral("no"), code);
        if (row >= 0 && scenes.moveTo(row)) {
            sceneForm_->showRecord(node);
            castPanel_->updateDeleteButton();
        } else {
            scenes.cancel();
            sceneForm_->showNodeOnly(node);
        }
        sceneForm_->setCastTabVisible(true);
    } else {
        // For a chapter node, pending chapter edits are cancelled, new chapters are enabled, and
        // the scene form goes back to its data sheet.
        store::TableView& chapters = ws.chapterx();
        chapters.cancel();
        treePanel_->setNewChapterEnabled(true);
        showChapterTab();
        sceneForm_->setCastTabVisible(true);
        sceneForm_->tabs()->setCurrentWidget(sceneForm_->dataSheet());
        const int row = store::findFirstRow(chapters, QStringLiteral("no"), code);
        if (row >= 0 && chapters.moveTo(row)) {
            // While a chapter record is shown, the scenes view carries no pending edit.
            ws.sectionall().cancel();
            chapterForm_->showRecord(node);
        } else {
            chapterForm_->showNodeOnly(node);
        }
    }
    toolbarsBrowse();
    updateEnabling();
}

RecordForm* ChapterScenePage::showingForm() const { return sceneTabShowing() ? sceneForm_ : chapterForm_; }

bool ChapterScenePage::hasUnsavedTyping() const { return showingForm()->hasUnsavedTyping(); }

bool ChapterScenePage::settleUnsavedTyping() {
    RecordForm* form = showingForm();
    if (!form->hasUnsavedTyping())
        return true;
    const auto save = [this, form] {
        if (form == chapterForm_)
            chapterpostit();
        else
            scenepostit();
        // A refused save has said why; the author stays with the typing.
        return !form->hasUnsavedTyping();
    };
    // The prompter decides between saving and dropping the typing, and its answer tells the caller
    // whether it may go on.
    return ui::UnsavedTyping::settle(context().prompter, save, [form] { form->dropTyping(); });
}

void ChapterScenePage::deleteFromMenu() {
    const QModelIndex node = treePanel_->selectedNode();
    if (!node.isValid())
        return;
    // The node's level decides whether the scene or the chapter is deleted.
    if (treePanel_->nodeFor(node)->level() != 0)
        delsection();
    else
        delchapter();
}

void ChapterScenePage::copyFromMenu() {
    const QModelIndex node = treePanel_->selectedNode();
    if (!node.isValid())
        return;
    if (treePanel_->nodeFor(node)->level() != 0)
        section2txt();
    else
        chapter2txt();
}

// --- Creating ------------------------------------------------------------------------------

void ChapterScenePage::addchapter() {
    // No book rows means there is nothing to attach a chapter to.
    if (context().workspace.book().rowCount() == 0) {
        showError(QStringLiteral("Create book first!"));
        return;
    }
    showChapterTab();
    // The author types the new chapter's code first.
    if (chapterForm_->startNew())
        chapterForm_->focusCode();
}

void ChapterScenePage::addsection() {
    if (context().workspace.book().rowCount() == 0) {
        showError(QStringLiteral("Create book first!"));
        return;
    }
    // A new scene needs a selected node as its anchor, and without one nothing happens.
    const QModelIndex anchor = treePanel_->selectedNode();
    if (!anchor.isValid())
        return;
    showSceneTab();
    if (sceneForm_->startNew(anchor))
        sceneForm_->focusCode();
}

// --- Saving --------------------------------------------------------------------------------

void ChapterScenePage::chapterpostit() {
    // The tree view is enabled before the code check, so it is enabled even when the save is
    // refused.
    treePanel_->view().setEnabled(true);
    if (chapterForm_->refuseMissingCode())
        return;
    chapterpost();
}

void ChapterScenePage::scenepostit() {
    if (sceneForm_->refuseMissingCode())
        return;
    sectionpost();
}

void ChapterScenePage::chapterpost() { postRecord(*chapterForm_); }

void ChapterScenePage::sectionpost() { postRecord(*sceneForm_); }

void ChapterScenePage::postRecord(RecordForm& form) {
    // A record that cannot be edited, or input that the form refuses, stops the save before any
    // row is touched.
    if (!form.shown().editable() || form.refuseInput())
        return;
    const bool chapter = form.kind() == RecordForm::Kind::Chapter;
    store::Workspace& ws = context().workspace;
    store::TableView& view = form.view();
    const bool isNew = form.isNew();
    // A new scene goes under the chapter or beside the scene selected when it was begun.
    QModelIndex anchor = form.shown().node;
    if (isNew && !chapter && !anchor.isValid())
        anchor = treePanel_->selectedNode();
    if (isNew) {
        // A new scene with no anchor, either from the form or from the tree, is refused with a
        // message.
        if (!chapter && !anchor.isValid()) {
            context().prompter.information(ui::Prompter::Tone::Refusal,
                                           QStringLiteral("Please select the chapter of the new scene first!"));
            return;
        }
    } else if (!form.locateShown()) {
        showError(chapter ? QStringLiteral("The chapter shown is no longer stored.")
                          : QStringLiteral("The scene shown is no longer stored."));
        return;
    }
    // The record is saved with the tree that shows it or not at all: a tree read only in part
    // that the author keeps leaves the record unsaved, its editors as they are.
    if (!treePanel_->mayStoreTree())
        return;
    const QString code = form.code();
    const qint64 bookKey = ws.book().rowKey();
    // For a new record the node stays empty until the first tree-change lambda places it.
    QPersistentModelIndex node = isNew ? QPersistentModelIndex() : QPersistentModelIndex(form.shown().node);
    // The old code is kept so that the second lambda can rename the node back.
    const QString oldCode = node.isValid() ? node.data().toString() : QString();
    // A refused append, edit or post has been said by the view.
    const auto writeRow = [&] {
        // A new record appends a row and an existing one edits its row. form.write fills the
        // fields with the book key, and post runs only if writing succeeded.
        if (isNew ? !view.append() : !view.edit())
            return false;
        return form.write(bookKey) && view.post();
    };
    // The first lambda places the new node or renames the existing one and then sorts the whole
    // tree. The second removes the placed node or restores oldCode.
    const TreeChange treeChange{
        [&] {
            if (isNew)
                node = chapter ? treePanel_->placeNewChapterNode(code) : treePanel_->placeNewSceneNode(anchor, code);
            else if (node.isValid())
                treePanel_->renameNode(node, code);
            treePanel_->sortAll();
        },
        [&] {
            if (isNew && node.isValid())
                treePanel_->tree().remove(treePanel_->nodeFor(node));
            else if (!isNew && node.isValid())
                treePanel_->renameNode(node, oldCode);
        },
    };
    // The tree's text passes through the scratch area, which ends empty.
    context().scratch.clear();
    // A failure has been said; the editors keep what was typed for another try.
    if (!saveRecordWithTree(ws, view, writeRow, treeChange))
        return;
    if (isNew) {
        // The new node is recorded in the form and becomes the selected node.
        form.noteSaved(node);
        treePanel_->selectNode(node);
    } else {
        // The editors show the record as stored now.
        form.noteSaved(form.shown().node);
    }
    treePanel_->view().setFocus();
    form.toolbarBrowse(canAddScene());
    // After a scene is saved, its cast tab is shown and the cast delete button is refreshed.
    if (!chapter) {
        form.setCastTabVisible(true);
        castPanel_->updateDeleteButton();
    }
    updateEnabling();
}

// --- Deleting ------------------------------------------------------------------------------

void ChapterScenePage::delchapter() {
    if (context().workspace.chapterx().rowCount() == 0) {
        showError(ui::texts::recordEmpty);
        return;
    }
    if (!chapterForm_->shown().hasNode())
        return;
    // The chapter node's code goes to the prompt along with the question.
    if (!context().prompter.confirm(
            ui::Prompter::Tone::Information,
            QStringLiteral("Delete this chapter record? All scenes linked to this chapter will also be deleted. "
                           "Please move scenes to another chapter if you don't want to delete them!"),
            chapterForm_->shown().node.data().toString()))
        return;
    deleteWithNode(*chapterForm_);
}

void ChapterScenePage::delsection() {
    if (context().workspace.sectionall().rowCount() == 0) {
        showError(ui::texts::recordEmpty);
        return;
    }
    if (!sceneForm_->shown().hasNode())
        return;
    if (!context().prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete this scene?"),
                                    sceneForm_->shown().node.data().toString()))
        return;
    deleteWithNode(*sceneForm_);
}

void ChapterScenePage::deleteWithNode(RecordForm& form) {
    store::Workspace& ws = context().workspace;
    tree::CodeNode* node = treePanel_->nodeFor(form.shown().node);
    if (!node)
        return;
    // Store or Keep is decided once, before anything is deleted.
    const book::TreeStore store = treePanel_->mayStoreTree() ? book::TreeStore::Store : book::TreeStore::Keep;
    // A key of 0 is passed when the form shows no stored record, such as a node only.
    const qint64 key = form.showsRecord() ? form.shown().key : 0;
    // No other node becomes the selected one when this one goes.
    treePanel_->clearSelectedNode();
    // A stored tree passes through the scratch area, which ends empty.
    if (store == book::TreeStore::Store)
        context().scratch.clear();
    const bool deleted = form.kind() == RecordForm::Kind::Chapter ? book::deleteChapter(ws, node, key, store)
                                                                  : book::deleteScene(ws, node, key, store);
    // A refused deletion has been said, and the rows and the tree have been read again.
    if (!deleted)
        return;
    // A form whose node went with the deletion, and which is not entering a new record, shows
    // nothing afterwards.
    for (RecordForm* f : {chapterForm_, sceneForm_})
        if (!f->shown().node.isValid() && !f->isNew())
            f->showNothing();
    if (treePanel_->isEmpty())
        treePanel_->view().setEnabled(false);
    toolbarsBrowse();
    castPanel_->updateDeleteButton();
    updateEnabling();
}

// --- Record texts, cast, word counts -----------------------------------------------------------

void ChapterScenePage::chapter2txt() { chapterForm_->copyRecordText(); }

void ChapterScenePage::section2txt() { sceneForm_->copyRecordText(); }

void ChapterScenePage::TabSheet15Show() { castPanel_->TabSheet15Show(); }

void ChapterScenePage::addCastMember() { castPanel_->addCastMember(); }

void ChapterScenePage::deleteCastMember() { castPanel_->deleteCastMember(); }

void ChapterScenePage::applyChapterWordCount(qint64 count) {
    // When applyWordCount answers false, the chapter form's toolbar goes back to browse mode.
    if (!chapterForm_->applyWordCount(count))
        chapterForm_->toolbarBrowse(canAddScene());
}

void ChapterScenePage::applySceneWordCount(qint64 count) {
    // When applyWordCount answers false, the scene form's toolbar goes back to browse mode.
    if (!sceneForm_->applyWordCount(count))
        sceneForm_->toolbarBrowse(canAddScene());
}

} // namespace inkhaven::structure
