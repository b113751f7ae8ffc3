#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace inkhaven::store {

class TableView;

// Finds the first row whose column equals value exactly (case-sensitive) and makes it
// current; false leaves the view at its end. An empty column equals no value.
bool searchtable(const QString& value, const QString& column, TableView& view);
// The non-empty values of a column from the first row to the end, as comma text;
// leaves the view at its end.
QString GetAnyFielddata(const QString& column, TableView& view);
// The same values as a list, as the comma text reads back, without going through it.
QStringList fieldItems(const QString& column, TableView& view);
// The non-empty values of a column, read without moving the view.
QStringList columnItems(const QString& column, const TableView& view);
// The row of view whose column equals value exactly, the first such row, or -1. The view's
// current row does not move; an empty value matches nothing.
int findFirstRow(const TableView& view, const QString& column, const QString& value);
// The row holding the record with this key, or -1.
int findRowByKey(const TableView& view, qint64 key);
// Closes and reopens the view so it sees rows written through other views.
[[nodiscard]] bool refreshtable(TableView& view);
// Reads every one of the views again, also those after one that fails (each says its own
// failure); true when all of them were read.
[[nodiscard]] bool refreshEach(std::initializer_list<TableView*> views);
// After a rollback: drops the view's pending edit, reads its rows again and stands on the row
// it stood on before. A view that cannot read its rows has said so and shows none; false only
// when the row is there again but could not be reached.
[[nodiscard]] bool rereadKeepingRow(TableView& view);

} // namespace inkhaven::store
