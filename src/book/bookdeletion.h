#pragma once

#include <QString>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::book {

// Deletes the current book with its plots, characters, chapters, scenes and the scenes' cast
// rows, whole or not at all; its settings stay. Unsaved edits of the rows that go are dropped.
// Answers the database's error text, or empty on success; on failure nothing was deleted.
QString deleteCurrentBook(store::Workspace& workspace);

} // namespace inkhaven::book
