#pragma once

#include <QString>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::tree {
class CodeNode;
}

namespace inkhaven::book {

// Deletes the current book with its plots, characters, chapters, scenes and the scenes' cast
// rows, whole or not at all; its settings stay. Unsaved edits of the rows that go are dropped.
// The next book is current afterwards, to be selected by the caller; when none is left, the
// workspace forgets the deleted one (its trees emptied, the statistics recounted).
// False when the database refused: nothing was deleted, the book is current again and the
// failure has been said through the workspace (databaseFailed).
[[nodiscard]] bool deleteCurrentBook(store::Workspace& workspace);

// Whether a deletion of a chapter or scene stores the chapter and scene tree afterwards. A tree
// read only in part from a damaged text is stored only when the author agreed.
enum class TreeStore { Store, Keep };

// Deletes a chapter of the current book with the node of the chapter and scene tree
// (Workspace::chapterTree) that shows it, all in one transaction: the scene row of every scene
// node within the node's subtree (unless a node that stays shows the same code; a node without
// a row is passed over) with its cast rows, the chapter's own row (by key; 0 for a node without
// a record), the node with its subtree and, with TreeStore::Store, the tree stored in the book
// row. False when the database refused: nothing is deleted, the views and the tree are read
// again, and the failure has been said through the workspace.
[[nodiscard]] bool deleteChapter(store::Workspace& workspace, tree::CodeNode* node, qint64 chapterKey, TreeStore store);
// The same for a scene: its node with the scene nodes nested below it, their rows and cast rows.
[[nodiscard]] bool deleteScene(store::Workspace& workspace, tree::CodeNode* node, qint64 sceneKey, TreeStore store);

} // namespace inkhaven::book
