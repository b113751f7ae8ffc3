#include "cast/characterdelete.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::cast {
namespace {

// False when something failed; a view says its own failure, the workspace the rest.
bool deleteInTransaction(store::Workspace& workspace, const QString& nickname) {
    store::TableView& characters = workspace.character();
    store::TableView& cast = workspace.bookSectionchar();
    return workspace.writeWhole([&] {
        // The cast rows may have been written through the scene page's own view.
        if (!cast.refresh())
            return false;
        const int charname = cast.columnIndex(QStringLiteral("charname"));
        // From the end, so that removing a row never moves one that is still to be looked at.
        for (int row = cast.rowCount() - 1; row >= 0; --row) {
            const QVariant name = cast.valueAt(row, charname);
            if (name.isNull() || name.toString() != nickname)
                continue;
            if (!cast.moveTo(row) || !cast.remove())
                return false;
        }
        return characters.remove();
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
