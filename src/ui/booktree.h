#pragma once

#include "store/workspace.h"

#include <QString>

namespace inkhaven::ui {

struct PageContext;

// Whether a book tree may be stored now. A tree whose stored text could be read only in part
// shows the nodes before the damage; storing it would replace the author's whole text with that
// part, so it is stored only when the author agrees to the question, and from then on freely.
bool mayStoreBookTree(PageContext& context, store::Workspace::BookTree which, const QString& question);

// Stores the tree in the current book, its text passing through the scratch area, which ends
// empty. False when nothing was stored: the tree was read for another book, or the book row
// refused (the book view has said why).
bool storeBookTree(PageContext& context, store::Workspace::BookTree which);

} // namespace inkhaven::ui
