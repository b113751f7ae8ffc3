#pragma once

#include <QString>

namespace inkhaven::store {

class TableView;

// Finds the first row whose column equals value exactly (case-sensitive) and makes it
// current; false leaves the view at its end. An empty column equals no value.
bool searchtable(const QString& value, const QString& column, TableView& view);
// The non-empty values of a column from the first row to the end, as comma text;
// leaves the view at its end.
QString GetAnyFielddata(const QString& column, TableView& view);
// Closes and reopens the view so it sees rows written through other views.
[[nodiscard]] bool refreshtable(TableView& view);

} // namespace inkhaven::store
