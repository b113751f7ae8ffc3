#pragma once

#include <QString>

namespace inkhaven::store {

// Makes a new, empty working database at path: every table, the four configuration rows
// and a starter set of pick-list items. Refuses to overwrite an existing file.
// Returns an empty text on success, otherwise what went wrong.
QString createWorkingDatabase(const QString& path);

} // namespace inkhaven::store
