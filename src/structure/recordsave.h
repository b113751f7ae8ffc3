#pragma once

#include <functional>

namespace inkhaven::store {
class TableView;
class Workspace;
} // namespace inkhaven::store

namespace inkhaven::structure {

// How a save changes the chapter and scene tree: change() makes the tree show the record (a new
// node placed, a node renamed, its siblings put in order); undo() puts back what it showed
// before, after a failed save.
struct TreeChange {
    std::function<void()> change;
    std::function<void()> undo;
};

// Saves a chapter or scene record together with the current book's chapter and scene tree, in
// one transaction: writeRow puts the record into the view's row (appended or being edited) and
// posts it, then the tree is changed and stored in the book row. A record that no node shows, or
// a node without its record, can never be left behind: a record saved without its tree would
// hold its code for ever while nothing shows it.
//
// False when any part failed: nothing is stored, the tree is undone, the view's edit is dropped
// and the view and the book row are read again (the record's code is free again), and the
// failure has been said through the workspace or the view. What the editors hold is the
// caller's to keep for another try. Refused without writing when the tree shown is not the
// current book's.
[[nodiscard]] bool saveRecordWithTree(store::Workspace& workspace, store::TableView& view,
                                      const std::function<bool()>& writeRow, const TreeChange& tree);

} // namespace inkhaven::structure
