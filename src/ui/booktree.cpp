/*
 * Shared helpers for a book's two trees: asking before a partly read tree is stored, storing a
 * tree into the current book, and showing a tree in a view with a damage notice attached.
 * mayStoreBookTree asks only when the workspace reports the tree damaged; a yes is passed to
 * acceptDamagedTree, and a no stops the store.
 */
#include "ui/booktree.h"

#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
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
    // The scratch area is emptied before the store, even when storeTree then fails.
    context.scratch.clear();
    return ws.storeTree(which);
}

void sayBookTreeDamaged(Prompter& prompter, store::Workspace::BookTree which, const QString& error) {
    // Only Plot gets its own name; any other tree value is called the chapter and scene tree.
    const QString tree = which == store::Workspace::BookTree::Plot ? QStringLiteral("plot tree")
                                                                   : QStringLiteral("chapter and scene tree");
    prompter.information(Prompter::Tone::Refusal,
                         QStringLiteral("The %1 of this book could not be read completely and shows only the part "
                                        "before the error: ")
                                 .arg(tree) +
                             error);
}

tree::CodeTreeModel* showBookTree(PageContext& context, store::Workspace::BookTree which, tree::CodeTreeView& view,
                                  const QIcon& topLevel, const QIcon& below, QObject& owner) {
    store::Workspace& ws = context.workspace;
    // Each call makes a new model and a new connection, and both live only as long as owner.
    auto* model = new tree::CodeTreeModel(ws.tree(which), &owner);
    model->setIcons(topLevel, below);
    view.setModel(model);
    Prompter& prompter = context.prompter;
    QObject::connect(&ws, &store::Workspace::storedTreeDamaged, &owner,
                     [&prompter, which](store::Workspace::BookTree damaged, const QString& error) {
                         if (damaged == which)
                             sayBookTreeDamaged(prompter, which, error);
                     });
    return model;
}

} // namespace inkhaven::ui
