// Deleting chapters and scenes: the rows of the scenes that go with a node, their cast rows,
// the record itself and the store of the tree, all in one transaction.
#include "structure/chapterscenepage.h"

#include "ui/prompter.h"
#include "ui/texts.h"
#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"

#include "ui_chapterscenepage.h"

#include <QSet>

namespace inkhaven::structure {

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

bool ChapterScenePage::deleteCastRowsOfCurrentScene() {
    store::TableView& cast = context().workspace.sectionChar();
    if (!cast.first())
        return false;
    while (cast.rowCount() > 0)
        if (!cast.remove())
            return false;
    return true;
}

bool ChapterScenePage::deleteSceneRow(int row) {
    store::TableView& scenes = context().workspace.sectionall();
    if (scenes.currentRow() != row && !scenes.moveTo(row))
        return false;
    return deleteCastRowsOfCurrentScene() && scenes.remove();
}

bool ChapterScenePage::deletechildsectionlist(const tree::CodeNode* node) {
    // Every scene node below the node goes with it, nested ones included, and takes its scene
    // row along, unless a node that stays still shows that scene. A node without a row is
    // passed over.
    QStringList goingCodes;
    QSet<QString> stayingCodes;
    for (const tree::CodeNode* n : chapterTree().depthFirst()) {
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
        const int row = findFirstRow(scenes, QStringLiteral("no"), code);
        if (row >= 0 && !deleteSceneRow(row))
            return false;
    }
    return true;
}

void ChapterScenePage::deleteWithNode(const QModelIndex& nodeIndex, bool chapter) {
    store::Workspace& ws = context().workspace;
    tree::CodeNode* node = model_->nodeFor(nodeIndex);
    if (!node)
        return;
    const bool storeTree = mayStoreTree();

    const Shown& shown = chapter ? chapter_ : scene_;
    const bool hasRecord = shown.kind == Shown::Record;
    const qint64 ownKey = shown.key;

    bool ok = false;
    {
        store::Transaction transaction(ws.database());
        ok = transaction.isActive() && deletechildsectionlist(node);
        if (ok && hasRecord) {
            store::TableView& own = chapter ? ws.chapterx() : ws.sectionall();
            const int row = findRowByKey(own, ownKey);
            if (row >= 0)
                ok = chapter ? (own.moveTo(row) && own.remove()) : deleteSceneRow(row);
        }
        if (ok) {
            ui_->TreeView2->clearSelectedNode();
            chapterTree().remove(node);
            if (storeTree)
                ok = storeTreeText();
        }
        // A view says its own failure; the transaction's are said here.
        if (!transaction.isActive())
            ws.reportFailure(ws.database().lastError());
        else if (ok && !transaction.commit()) {
            ws.reportFailure(ws.database().lastError());
            ok = false;
        }
    }
    if (!ok) {
        restoreAfterFailedDelete();
        return;
    }

    if (!chapter_.node.isValid() && chapter_.kind != Shown::New) {
        chapter_ = Shown();
        clearChapterEditors();
    }
    if (!scene_.node.isValid() && scene_.kind != Shown::New) {
        scene_ = Shown();
        clearSceneEditors();
    }
    ws.chapterx().cancel();
    ws.sectionall().cancel();
    refreshBookCast();
    ws.requestStatisticsRecount();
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
    // Views that cannot read their rows again say so and show none.
    if (store::refreshtable(book)) {
        const int bookRow = findRowByKey(book, bookKey);
        if (bookRow >= 0 && !book.moveTo(bookRow))
            return;
    }
    const bool read = store::refreshtable(ws.chapterx()) && store::refreshtable(ws.sectionall()) &&
                      store::refreshtable(ws.sectionChar());
    Q_UNUSED(read)
    loadsectiontreedata();
}

} // namespace inkhaven::structure
