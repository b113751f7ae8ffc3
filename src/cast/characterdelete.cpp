#include "cast/characterdelete.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::cast {
namespace {

// The keys of the book's cast rows that name the character (exact comparison), by an indexed
// query: the book's cast rows are not read for them.
bool castKeysOf(store::Workspace& workspace, const QString& nickname, std::vector<qint64>& keys) {
    store::Database& db = workspace.database();
    store::Statement& select =
        db.cachedStatement(QStringLiteral("SELECT rowid FROM section_char WHERE bookID = ? AND charname = ?"));
    select.reset();
    select.bind(1, workspace.currentBookKey());
    select.bind(2, nickname);
    while (select.next())
        keys.push_back(select.integer(0));
    const bool ok = select.ok();
    select.reset();
    if (!ok)
        workspace.reportFailure(db.lastError());
    return ok;
}

// False when something failed; a view says its own failure, the workspace the rest.
bool deleteInTransaction(store::Workspace& workspace, const QString& nickname) {
    store::TableView& characters = workspace.character();
    return workspace.writeWhole([&] {
        std::vector<qint64> cast;
        // The book's cast view drops the rows it holds of them without reading the others again.
        return castKeysOf(workspace, nickname, cast) && workspace.bookSectionchar().removeKeys(std::move(cast)) &&
               characters.remove();
    });
}

} // namespace

bool deleteCharacterWithCast(store::Workspace& workspace) {
    store::TableView& characters = workspace.character();
    if (characters.state() == store::TableView::State::Insert) {
        characters.cancel();
        return true;
    }
    // Pending changes are not kept for a row that is going away; the stored nick name counts.
    characters.cancel();
    if (characters.currentRow() < 0) {
        workspace.reportFailure(QStringLiteral("Cannot perform this operation on an empty dataset"));
        return false;
    }
    const QString nickname = characters.text(QStringLiteral("nickname"));
    // Views that cannot be read again say so themselves; the rows they show are then none.
    if (!deleteInTransaction(workspace, nickname)) {
        // Rolled back: the views may have dropped rows that are still stored.
        const bool reread = store::refreshEach({&workspace.bookSectionchar(), &characters});
        Q_UNUSED(reread)
        return false;
    }
    // The scene page's cast views must not go on showing the removed rows.
    const bool reread = store::refreshEach({&workspace.sectionChar(), &workspace.sectionCharbook()});
    Q_UNUSED(reread)
    return true;
}

} // namespace inkhaven::cast
