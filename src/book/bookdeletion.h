#pragma once

#include <QString>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::book {

// Deletes the current book with its plots, characters, chapters, scenes and the scenes' cast
// rows, whole or not at all; its settings stay. Unsaved edits of the rows that go are dropped.
// The next book is current afterwards, to be selected by the caller; when none is left, the
// workspace forgets the deleted one (its trees emptied, the statistics recounted).
// False when the database refused: nothing was deleted, the book is current again and the
// failure has been said through the workspace (databaseFailed).
[[nodiscard]] bool deleteCurrentBook(store::Workspace& workspace);

} // namespace inkhaven::book
