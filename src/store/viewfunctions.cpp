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
    const int row = view.findRow(view.columnIndex(column), value);
    if (row >= 0)
        return view.moveTo(row);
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

bool refreshEach(std::initializer_list<TableView*> views) {
    bool all = true;
    for (TableView* view : views)
        all = view->refresh() && all;
    return all;
}

bool rereadKeepingRow(TableView& view) {
    const qint64 key = view.rowKey();
    view.cancel();
    if (!refreshtable(view))
        return true;
    const int row = findRowByKey(view, key);
    return row < 0 || view.moveTo(row);
}

int findFirstRow(const TableView& view, const QString& column, const QString& value) {
    return view.findRow(view.columnIndex(column), value);
}

int findRowByKey(const TableView& view, qint64 key) { return view.findRowOfKey(key); }

} // namespace inkhaven::store
