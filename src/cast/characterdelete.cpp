#include "cast/characterdelete.h"

#include "store/database.h"
#include "store/workspace.h"

namespace inkhaven::cast {
namespace {

QString deleteInTransaction(store::Workspace& workspace, const QString& nickname) {
    store::TableView& characters = workspace.character();
    store::TableView& cast = workspace.bookSectionchar();
    store::Transaction transaction(workspace.database());
    if (!transaction.isActive())
        return workspace.database().lastError();
    // The cast rows may have been written through the scene page's own view.
    if (!cast.refresh())
        return cast.lastError();
    const int charname = cast.columnIndex(QStringLiteral("charname"));
    // From the end, so that removing a row never moves one that is still to be looked at.
    for (int row = cast.rowCount() - 1; row >= 0; --row) {
        const QVariant name = cast.valueAt(row, charname);
        if (name.isNull() || name.toString() != nickname)
            continue;
        if (!cast.moveTo(row) || !cast.remove())
            return cast.lastError();
    }
    if (!characters.remove())
        return characters.lastError();
    if (!transaction.commit())
        return workspace.database().lastError();
    return QString();
}

} // namespace

QString deleteCharacterWithCast(store::Workspace& workspace) {
    store::TableView& characters = workspace.character();
    if (characters.state() == store::TableView::State::Insert) {
        characters.cancel();
        return QString();
    }
    // Pending changes are not kept for a row that is going away; the stored nick name counts.
    characters.cancel();
    if (characters.currentRow() < 0)
        return QStringLiteral("Record Empty!");
    const QString nickname = characters.text(QStringLiteral("nickname"));
    const QString error = deleteInTransaction(workspace, nickname);
    if (!error.isEmpty()) {
        // Rolled back: the views may have dropped rows that are still stored.
        workspace.bookSectionchar().refresh();
        characters.refresh();
        return error;
    }
    // The scene page's cast views must not go on showing the removed rows.
    workspace.sectionChar().refresh();
    workspace.sectionCharbook().refresh();
    return QString();
}

} // namespace inkhaven::cast
