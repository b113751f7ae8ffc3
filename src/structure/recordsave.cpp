#include "structure/recordsave.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::structure {
namespace {

constexpr auto chapters = store::Workspace::BookTree::Chapters;

// The database is as it was before the save: the rows the views hold from it are read again.
// Views that cannot read their rows say so and show none.
void rereadAfterRollback(store::Workspace& workspace, store::TableView& view) {
    view.cancel();
    if (!store::rereadKeepingRow(workspace.book()))
        return;
    [[maybe_unused]] const bool read = store::refreshtable(view);
}

} // namespace

bool saveRecordWithTree(store::Workspace& workspace, store::TableView& view, const std::function<bool()>& writeRow,
                        const TreeChange& tree) {
    if (!workspace.treeShowsCurrentBook(chapters)) {
        view.cancel();
        workspace.reportFailure(QStringLiteral("The chapter and scene tree shown is not the current book's."));
        return false;
    }
    bool changed = false;
    const bool saved = workspace.writeWhole([&] {
        if (!writeRow())
            return false;
        tree.change();
        changed = true;
        return workspace.storeTree(chapters);
    });
    if (saved)
        return true;
    if (changed)
        tree.undo();
    rereadAfterRollback(workspace, view);
    return false;
}

} // namespace inkhaven::structure
