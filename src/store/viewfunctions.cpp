#include "store/viewfunctions.h"

#include "store/commatext.h"
#include "store/tableview.h"

namespace inkhaven::store {

namespace {

// Stands the view on its last row with the end-of-data flag set (once it reads its rows, for a
// view that has not read them yet). Callers have finished the view's edit already, so the move
// cannot fail.
void standAtEnd(TableView& view) {
    [[maybe_unused]] const bool moved = view.moveToEnd();
    Q_ASSERT(moved);
}

} // namespace

bool searchtable(const QString& value, const QString& column, TableView& view) {
    // Starting at the first row finishes a pending edit before the rows are compared; an edit
    // that cannot be stored stops the search where it is (the view has said why).
    if (!view.first())
        return false;
    const int c = view.columnIndex(column);
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row) {
        const QString cell = view.valueAt(row, c).toString();
        if (!cell.isEmpty() && cell == value)
            return view.moveTo(row);
    }
    standAtEnd(view);
    return false;
}

QString GetAnyFielddata(const QString& column, TableView& view) { return toCommaText(fieldItems(column, view)); }

QStringList fieldItems(const QString& column, TableView& view) {
    // A pending edit is finished first, as moving to the first row finishes it. One that cannot
    // be stored keeps the view where it is (the view has said why); the stored values are read
    // all the same.
    const bool finished = view.finishEdit();
    QStringList items = columnItems(column, view);
    if (finished)
        standAtEnd(view);
    return items;
}

QStringList columnItems(const QString& column, const TableView& view) {
    QStringList items;
    for (const QVariant& value : view.columnValues(column)) {
        QString cell = value.toString();
        if (!cell.isEmpty())
            items << std::move(cell);
    }
    return items;
}

bool refreshtable(TableView& view) { return view.refresh(); }

int findFirstRow(const TableView& view, const QString& column, const QString& value) {
    if (value.isEmpty())
        return -1;
    const int c = view.columnIndex(column);
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row)
        if (view.valueAt(row, c).toString() == value)
            return row;
    return -1;
}

int findRowByKey(const TableView& view, qint64 key) {
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row)
        if (view.rowKeyAt(row) == key)
            return row;
    return -1;
}

} // namespace inkhaven::store
