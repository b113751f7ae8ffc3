#include "book/bookdeletion.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codetree.h"

#include <QHash>
#include <QSet>

namespace inkhaven::book {
namespace {

bool run(store::Database& db, const char* sql, qint64 book) {
    store::Statement statement = db.prepare(QString::fromLatin1(sql));
    statement.bind(1, book);
    return statement.isValid() && statement.exec();
}

using Kind = store::Workspace::BookTree;

// deletechildsectionlist: every scene node below the node goes with it, nested ones included,
// unless a node that stays still shows that scene. The codes going, once per node that shows it.
QStringList codesGoingBelow(const tree::CodeNode* root, const tree::CodeNode* node) {
    QStringList going;
    // The scene nodes of the subtree, depth first: a node's children are its scenes.
    std::vector<const tree::CodeNode*> pending{node};
    while (!pending.empty()) {
        const tree::CodeNode* parent = pending.back();
        pending.pop_back();
        for (int i = parent->childCount() - 1; i >= 0; --i)
            pending.push_back(parent->child(i));
        if (parent != node)
            going << parent->text();
    }
    if (going.isEmpty())
        return going;
    // Only the few going codes are looked for among the scene nodes that stay, one pass over
    // the tree that skips the node's own subtree.
    const QSet<QString> goingSet(going.cbegin(), going.cend());
    QSet<QString> staying;
    pending.clear();
    for (int i = 0; i < root->childCount(); ++i)
        pending.push_back(root->child(i));
    while (!pending.empty()) {
        const tree::CodeNode* n = pending.back();
        pending.pop_back();
        if (n == node)
            continue;
        for (int i = 0; i < n->childCount(); ++i) {
            const tree::CodeNode* child = n->child(i);
            if (child != node && goingSet.contains(child->text()))
                staying.insert(child->text());
            pending.push_back(child);
        }
    }
    QStringList codes;
    for (const QString& code : std::as_const(going))
        if (!staying.contains(code))
            codes << code;
    return codes;
}

// The keys of the scene rows the going codes stand for: each code takes the first scene row of
// the book with it, in the scene view's order, and a code going twice the row after that one,
// as deleting them one at a time would. Indexed queries; no row of the view is read for them.
bool sceneKeysOf(store::Database& db, qint64 book, const QStringList& codes, std::vector<qint64>& keys) {
    store::Statement& select = db.cachedStatement(
        QStringLiteral("SELECT rowid FROM sectionx WHERE BookID = ? AND no = ? ORDER BY rowid LIMIT 1 OFFSET ?"));
    QHash<QString, int> taken;
    for (const QString& code : codes) {
        select.reset();
        select.bind(1, book);
        select.bind(2, code);
        select.bind(3, taken[code]++);
        if (select.next())
            keys.push_back(select.integer(0));
        if (!select.ok())
            return false;
    }
    select.reset();
    return true;
}

// The keys of the cast rows of these scenes.
bool castKeysOf(store::Database& db, const std::vector<qint64>& scenes, std::vector<qint64>& keys) {
    store::Statement& select = db.cachedStatement(QStringLiteral("SELECT rowid FROM section_char WHERE SectionID = ?"));
    for (qint64 scene : scenes) {
        select.reset();
        select.bind(1, scene);
        while (select.next())
            keys.push_back(select.integer(0));
        if (!select.ok())
            return false;
    }
    select.reset();
    return true;
}

// The rows are back in the database after a rollback: the views and the tree read them again,
// and the book view returns to the same book. Views that cannot read their rows say so.
void rereadAfterRollback(store::Workspace& workspace) {
    if (!store::rereadKeepingRow(workspace.book()))
        return;
    const bool read = store::refreshEach(
        {&workspace.chapterx(), &workspace.sectionall(), &workspace.sectionChar(), &workspace.bookSectionchar()});
    Q_UNUSED(read)
    const auto damaged = workspace.loadTree(Kind::Chapters);
    Q_UNUSED(damaged)
}

enum class Record { Chapter, Scene };

// The rows go through the views that hold them, each dropping them without reading its rows
// again; the statements are prepared queries by key.
bool deleteRows(store::Workspace& workspace, const tree::CodeNode* node, Record record, qint64 key) {
    store::Database& db = workspace.database();
    std::vector<qint64> scenes;
    std::vector<qint64> cast;
    if (!sceneKeysOf(db, workspace.currentBookKey(), codesGoingBelow(workspace.chapterTree().root(), node), scenes)) {
        workspace.reportFailure(db.lastError());
        return false;
    }
    if (record == Record::Scene && key > 0)
        scenes.push_back(key);
    if (!castKeysOf(db, scenes, cast)) {
        workspace.reportFailure(db.lastError());
        return false;
    }
    return workspace.bookSectionchar().removeKeys(cast) && workspace.sectionall().removeKeys(scenes) &&
           (record == Record::Scene || key <= 0 || workspace.chapterx().removeKeys({key}));
}

bool deleteWithNode(store::Workspace& workspace, tree::CodeNode* node, Record record, qint64 key, TreeStore store) {
    store::Database& db = workspace.database();
    // Nothing typed into a record that is going is stored on the way.
    workspace.chapterx().cancel();
    workspace.sectionall().cancel();
    bool ok = false;
    {
        store::Transaction transaction(db);
        if (!transaction.isActive()) {
            workspace.reportFailure(db.lastError());
            return false;
        }
        ok = deleteRows(workspace, node, record, key);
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
    // The cast list of the scene shown and the book's cast rows read for the statistics follow
    // when next looked at; the statistics are counted again.
    const bool read = store::refreshEach({&workspace.sectionChar(), &workspace.sectionCharbook()});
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
