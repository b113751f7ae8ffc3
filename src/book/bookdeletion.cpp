#include "book/bookdeletion.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::book {
namespace {

bool run(store::Database& db, const char* sql, qint64 book) {
    store::Statement statement = db.prepare(QString::fromLatin1(sql));
    statement.bind(1, book);
    return statement.isValid() && statement.exec();
}

} // namespace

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
            run(db, "DELETE FROM chars WHERE bookID = ?", idx) && run(db, "DELETE FROM chapter WHERE bookID = ?", idx) &&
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
