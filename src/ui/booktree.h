#pragma once

#include "store/workspace.h"

#include <QString>

class QIcon;
class QObject;

namespace inkhaven::tree {
class CodeTreeModel;
class CodeTreeView;
} // namespace inkhaven::tree

namespace inkhaven::ui {

class Prompter;
struct PageContext;

// Whether a book tree may be stored now. A tree whose stored text could be read only in part
// shows the nodes before the damage; storing it would replace the author's whole text with that
// part, so it is stored only when the author agrees to the question, and from then on freely.
bool mayStoreBookTree(PageContext& context, store::Workspace::BookTree which, const QString& question);

// Stores the tree in the current book, its text passing through the scratch area, which ends
// empty. False when nothing was stored: the tree was read for another book, or the book row
// refused (the book view has said why).
bool storeBookTree(PageContext& context, store::Workspace::BookTree which);

// Tells the author that the stored text of a book tree could be read only in part.
void sayBookTreeDamaged(Prompter& prompter, store::Workspace::BookTree which, const QString& error);

// Shows one of the current book's trees in view, with the icons of top-level nodes and of the
// nodes below them. The model (owned by owner) follows the workspace's tree before any listener
// the caller adds afterwards, so whoever hears that the tree was read again finds the view
// showing the new nodes. While owner lives, a stored text of the tree that can be read only in
// part is said (sayBookTreeDamaged).
tree::CodeTreeModel* showBookTree(PageContext& context, store::Workspace::BookTree which, tree::CodeTreeView& view,
                                  const QIcon& topLevel, const QIcon& below, QObject& owner);

} // namespace inkhaven::ui
