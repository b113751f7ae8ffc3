#include "store/viewfunctions.h"

#include "store/commatext.h"
#include "store/tableview.h"

namespace inkhaven::store {

namespace {

// Stands the view on its last row with the end-of-data flag set. Callers have finished the
// view's edit already, so the moves cannot fail.
void standAtEnd(TableView& view) {
    [[maybe_unused]] const bool moved = view.last() && view.next();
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

QString GetAnyFielddata(const QString& column, TableView& view) {
    // A pending edit that cannot be stored keeps the view where it is; the values are read all
    // the same, the edited row's as they stand in the editors.
    const bool moved = view.first();
    const int c = view.columnIndex(column);
    QStringList items;
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row) {
        const QString cell = view.valueAt(row, c).toString();
        if (!cell.isEmpty())
            items << cell;
    }
    if (moved)
        standAtEnd(view);
    return toCommaText(items);
}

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

bool refreshtable(TableView& view) { return view.refresh(); }

} // namespace inkhaven::store
