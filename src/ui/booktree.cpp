#include "ui/booktree.h"

#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"

namespace inkhaven::ui {

bool mayStoreBookTree(PageContext& context, store::Workspace::BookTree which, const QString& question) {
    store::Workspace& ws = context.workspace;
    if (!ws.isTreeDamaged(which))
        return true;
    if (!context.prompter.confirm(Prompter::Tone::Information, question))
        return false;
    ws.acceptDamagedTree(which);
    return true;
}

bool storeBookTree(PageContext& context, store::Workspace::BookTree which) {
    store::Workspace& ws = context.workspace;
    // Never one book's tree over another book's.
    if (!ws.treeShowsCurrentBook(which))
        return false;
    context.scratch.clear();
    return ws.storeTree(which);
}

} // namespace inkhaven::ui
