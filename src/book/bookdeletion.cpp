#include "book/bookdeletion.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codetree.h"

#include <QSet>

namespace inkhaven::book {
namespace {

bool run(store::Database& db, const char* sql, qint64 book) {
    store::Statement statement = db.prepare(QString::fromLatin1(sql));
    statement.bind(1, book);
    return statement.isValid() && statement.exec();
}

using Kind = store::Workspace::BookTree;

// Deletes every cast row of the scene the scene view stands on.
bool deleteCastRowsOfCurrentScene(store::Workspace& workspace) {
    store::TableView& cast = workspace.sectionChar();
    if (!cast.first())
        return false;
    while (cast.rowCount() > 0)
        if (!cast.remove())
            return false;
    return true;
}

bool deleteSceneRow(store::Workspace& workspace, int row) {
    store::TableView& scenes = workspace.sectionall();
    if (scenes.currentRow() != row && !scenes.moveTo(row))
        return false;
    return deleteCastRowsOfCurrentScene(workspace) && scenes.remove();
}

// deletechildsectionlist: every scene node below the node goes with it, nested ones included,
// and takes its scene row along, unless a node that stays still shows that scene.
bool deleteScenesBelow(store::Workspace& workspace, const tree::CodeNode* node) {
    QStringList goingCodes;
    const std::vector<tree::CodeNode*> nodes = workspace.chapterTree().depthFirst();
    for (const tree::CodeNode* n : nodes)
        if (n != node && n->level() != 0 && n->isWithin(node))
            goingCodes << n->text();
    // Only the few going codes are looked for among the nodes that stay, so a large tree costs
    // one comparison per node rather than a set of all its codes.
    const QSet<QString> going(goingCodes.cbegin(), goingCodes.cend());
    QSet<QString> stayingCodes;
    for (const tree::CodeNode* n : nodes)
        if (n != node && n->level() != 0 && going.contains(n->text()) && !n->isWithin(node))
            stayingCodes.insert(n->text());
    store::TableView& scenes = workspace.sectionall();
    for (const QString& code : std::as_const(goingCodes)) {
        if (stayingCodes.contains(code))
            continue;
        const int row = store::findFirstRow(scenes, QStringLiteral("no"), code);
        if (row >= 0 && !deleteSceneRow(workspace, row))
            return false;
    }
    return true;
}

// The rows are back in the database after a rollback: the views and the tree read them again,
// and the book view returns to the same book. Views that cannot read their rows say so.
void rereadAfterRollback(store::Workspace& workspace) {
    if (!store::rereadKeepingRow(workspace.book()))
        return;
    const bool read = store::refreshEach({&workspace.chapterx(), &workspace.sectionall(), &workspace.sectionChar()});
    Q_UNUSED(read)
    const auto damaged = workspace.loadTree(Kind::Chapters);
    Q_UNUSED(damaged)
}

enum class Record { Chapter, Scene };

bool deleteWithNode(store::Workspace& workspace, tree::CodeNode* node, Record record, qint64 key, TreeStore store) {
    store::Database& db = workspace.database();
    bool ok = false;
    {
        store::Transaction transaction(db);
        if (!transaction.isActive()) {
            workspace.reportFailure(db.lastError());
            return false;
        }
        ok = deleteScenesBelow(workspace, node);
        if (ok && key > 0) {
            store::TableView& own = record == Record::Chapter ? workspace.chapterx() : workspace.sectionall();
            const int row = store::findRowByKey(own, key);
            if (row >= 0)
                ok = record == Record::Chapter ? (own.moveTo(row) && own.remove()) : deleteSceneRow(workspace, row);
        }
        if (ok) {
            workspace.chapterTree().remove(node);
            if (store == TreeStore::Store)
                ok = workspace.storeTree(Kind::Chapters);
        }
        // A view says its own failure; the transaction's is said here.
        if (ok && !transaction.commit()) {
            workspace.reportFailure(db.lastError());
            ok = false;
        }
    }
    if (!ok) {
        rereadAfterRollback(workspace);
        return false;
    }
    // Nothing half-edited stays on the rows that remain; the Characters page's cast counts and
    // the statistics follow.
    workspace.chapterx().cancel();
    workspace.sectionall().cancel();
    const bool read = store::refreshtable(workspace.bookSectionchar());
    Q_UNUSED(read)
    workspace.requestStatisticsRecount();
    return true;
}

} // namespace

bool deleteChapter(store::Workspace& workspace, tree::CodeNode* node, qint64 chapterKey, TreeStore store) {
    return deleteWithNode(workspace, node, Record::Chapter, chapterKey, store);
}

bool deleteScene(store::Workspace& workspace, tree::CodeNode* node, qint64 sceneKey, TreeStore store) {
    return deleteWithNode(workspace, node, Record::Scene, sceneKey, store);
}

bool deleteCurrentBook(store::Workspace& workspace) {
    store::TableView& book = workspace.book();
    if (book.state() == store::TableView::State::Insert) {
        book.cancel();
        return true;
    }
    if (book.isEmpty()) {
        workspace.reportFailure(QStringLiteral("Cannot perform this operation on an empty dataset"));
        return false;
    }
    const qint64 idx = book.integer(QStringLiteral("idx"));

    // A pending edit of a row that is about to go would otherwise be posted when these views
    // follow the next book, and could write a row of a book that no longer exists.
    for (store::TableView* view :
         {&workspace.character(), &workspace.plot(), &workspace.subplot(), &workspace.chapterx(),
          &workspace.srcChapter(), &workspace.sectionall(), &workspace.srcSection(), &workspace.sectionplot(),
          &workspace.sectionplotbook(), &workspace.sectionChar(), &workspace.sectionCharbook(),
          &workspace.bookSectionchar()})
        view->cancel();

    store::Database& db = workspace.database();
    bool committed = false;
    {
        store::Transaction transaction(db);
        const bool deleted =
            transaction.isActive() && run(db, "DELETE FROM Plot WHERE BookID = ?", idx) &&
            run(db, "DELETE FROM chars WHERE bookID = ?", idx) &&
            run(db, "DELETE FROM chapter WHERE bookID = ?", idx) &&
            run(db, "DELETE FROM section_char WHERE SectionID IN (SELECT idx FROM sectionx WHERE BookID = ?)", idx) &&
            run(db, "DELETE FROM sectionx WHERE BookID = ?", idx);
        if (!deleted) {
            workspace.reportFailure(db.lastError());
            return false;
        }
        // The book row goes last, through its view, so the list and the bound editors follow.
        // The view says its own failure.
        if (!book.remove())
            return false;
        committed = transaction.commit();
        if (!committed)
            workspace.reportFailure(db.lastError());
    }
    if (!committed) {
        // Rolled back: the view already dropped the row, so it reads the table again (a failed
        // read is said by the view) and returns to the book.
        if (store::refreshtable(book))
            store::searchtable(QString::number(idx), QStringLiteral("idx"), book);
        return false;
    }
    // The scene view is filtered to the deleted book, not linked to the book view: it would keep
    // the deleted scenes until the next selection.
    const bool scenesReread = store::refreshtable(workspace.sectionall());
    // A scene view that could not be read again has said so; the deletion stands either way.
    Q_UNUSED(scenesReread)
    if (book.isEmpty())
        workspace.forgetBook();
    return true;
}

} // namespace inkhaven::book
