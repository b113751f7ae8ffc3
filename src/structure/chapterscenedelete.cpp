// Deleting chapters and scenes: the rows of the scenes that go with a node, their cast rows,
// the record itself and the store of the tree, all in one transaction.
#include "structure/chapterscenepage.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "structure/structuretreemodel.h"
#include "structure/structuretreeview.h"
#include "ui/bookevents.h"
#include "ui/prompter.h"
#include "ui/texts.h"

#include "ui_chapterscenepage.h"

#include <QSet>

namespace inkhaven::structure {

// An empty chapter view is reported. A chapter with no node is passed over without a word, and a
// confirmed deletion removes the node together with its scenes.
void ChapterScenePage::delchapter() {
    store::Workspace& ws = context().workspace;
    if (ws.chapterx().rowCount() == 0) {
        showError(ui::texts::recordEmpty);
        return;
    }
    if (!chapter_.hasNode())
        return;
    if (!context().prompter.confirm(
            ui::Prompter::Tone::Information,
            QStringLiteral("Delete this chapter record? All scenes linked to this chapter will also be deleted. "
                           "Please move scenes to another chapter if you don't want to delete them!")))
        return;
    deleteWithNode(chapter_.node, true);
}

void ChapterScenePage::delsection() {
    store::Workspace& ws = context().workspace;
    if (ws.sectionall().rowCount() == 0) {
        showError(ui::texts::recordEmpty);
        return;
    }
    if (!scene_.hasNode())
        return;
    if (!context().prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete this scene?")))
        return;
    deleteWithNode(scene_.node, false);
}

// The cast view holds the current scene's rows, so removing from the first row until none remain
// clears that scene's cast. The first refusal stops the loop and answers false.
bool ChapterScenePage::deleteCastRowsOfCurrentScene() {
    store::TableView& cast = context().workspace.sectionChar();
    cast.first();
    while (cast.rowCount() > 0)
        if (!cast.remove())
            return false;
    return true;
}

// The scenes view moves only when it is not already on the row. The cast rows go first, and the
// scene row is removed only if every one of them was removed.
bool ChapterScenePage::deleteSceneRow(int row) {
    store::TableView& scenes = context().workspace.sectionall();
    if (scenes.currentRow() != row && !scenes.moveTo(row))
        return false;
    return deleteCastRowsOfCurrentScene() && scenes.remove();
}

bool ChapterScenePage::deletechildsectionlist(const StructureNode* node) {
    // Every scene node below the node goes with it, nested ones included, and takes its scene
    // row along, unless a node that stays still shows that scene. A node without a row is
    // passed over.
    QStringList goingCodes;
    QSet<QString> stayingCodes;
    // The depth-first walk skips the node itself and every level-0 node. For example, if scene
    // code "S1" appears below the deleted chapter and also under another chapter, the "S1" row
    // stays.
    for (const StructureNode* n : model_->tree().depthFirst()) {
        if (n == node || n->level() == 0)
            continue;
        if (n->isWithin(node))
            goingCodes << n->text();
        else
            stayingCodes.insert(n->text());
    }
    store::TableView& scenes = context().workspace.sectionall();
    for (const QString& code : std::as_const(goingCodes)) {
        if (stayingCodes.contains(code))
            continue;
        // Only the first scene row whose "no" matches the code is deleted, and a code with no row
        // is skipped.
        const int row = findFirstRow(scenes, QStringLiteral("no"), code);
        if (row >= 0 && !deleteSceneRow(row))
            return false;
    }
    return true;
}

void ChapterScenePage::deleteWithNode(const QModelIndex& nodeIndex, bool chapter) {
    store::Workspace& ws = context().workspace;
    StructureNode* node = model_->nodeFor(nodeIndex);
    if (!node)
        return;
    // Whether the tree text may be stored is decided before the transaction begins.
    const bool storeTree = mayStoreTree();

    const Shown& shown = chapter ? chapter_ : scene_;
    const bool hasRecord = shown.kind == Shown::Record;
    // The shown record's key is copied before any row or node changes.
    const qint64 ownKey = shown.key;

    bool ok = false;
    QString error;
    {
        store::Transaction transaction(ws.database());
        // If the transaction could not begin, no row is touched.
        ok = transaction.isActive() && deletechildsectionlist(node);
        if (ok && hasRecord) {
            store::TableView& own = chapter ? ws.chapterx() : ws.sectionall();
            const int row = findRowByKey(own, ownKey);
            // A chapter row is removed directly, while a scene row takes its cast rows along
            // through deleteSceneRow.
            if (row >= 0)
                ok = chapter ? (own.moveTo(row) && own.remove()) : deleteSceneRow(row);
        }
        if (ok) {
            // The selection is cleared before the node leaves the model.
            ui_->TreeView2->clearSelectedNode();
            model_->removeNode(nodeIndex);
            if (storeTree)
                ok = storeTreeText();
        }
        if (ok)
            ok = transaction.commit();
        if (!ok)
            error = ws.database().lastError();
    }
    if (!ok) {
        restoreAfterFailedDelete();
        showError(error.isEmpty() ? QStringLiteral("The record could not be deleted.") : error);
        return;
    }

    // A form whose node went with the deletion is reset, unless it is entering a new record.
    if (!chapter_.node.isValid() && chapter_.kind != Shown::New) {
        chapter_ = Shown();
        clearChapterEditors();
    }
    if (!scene_.node.isValid() && scene_.kind != Shown::New) {
        scene_ = Shown();
        clearSceneEditors();
    }
    // cancel discards any pending edit on both views after the rows have gone.
    ws.chapterx().cancel();
    ws.sectionall().cancel();
    store::refreshtable(ws.bookSectionchar());
    Q_EMIT context().bookEvents.statisticsRecount();
    if (model_->isEmpty())
        ui_->TreeView2->setEnabled(false);
    setChapterToolbarBrowse();
    setSceneToolbarBrowse();
    updateCastDeleteButton();
    updateEditorEnabling();
}

void ChapterScenePage::restoreAfterFailedDelete() {
    // The rows are back in the database; the views and the tree read them again, and the book
    // view returns to the same book.
    store::Workspace& ws = context().workspace;
    store::TableView& book = ws.book();
    const qint64 bookKey = book.rowKey();
    book.cancel();
    store::refreshtable(book);
    // The book is found again by its key after the reread; if that key is gone, the book view
    // stays where the reread left it.
    const int bookRow = findRowByKey(book, bookKey);
    if (bookRow >= 0)
        book.moveTo(bookRow);
    store::refreshtable(ws.chapterx());
    store::refreshtable(ws.sectionall());
    store::refreshtable(ws.sectionChar());
    loadsectiontreedata();
}

} // namespace inkhaven::structure
