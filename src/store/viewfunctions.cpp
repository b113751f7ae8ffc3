#include "store/viewfunctions.h"

#include "store/commatext.h"
#include "store/tableview.h"

namespace inkhaven::store {

bool searchtable(const QString& value, const QString& column, TableView& view) {
    // Starting at the first row finishes a pending edit before the rows are compared.
    if (!view.first())
        return false;
    const int c = view.columnIndex(column);
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row) {
        const QString cell = view.valueAt(row, c).toString();
        if (!cell.isEmpty() && cell == value)
            return view.moveTo(row);
    }
    view.last();
    view.next();
    return false;
}

QString GetAnyFielddata(const QString& column, TableView& view) {
    // A pending edit is finished first, as moving to the first row finishes it.
    view.finishEdit();
    QStringList items;
    for (const QVariant& value : view.columnValues(column)) {
        const QString cell = value.toString();
        if (!cell.isEmpty())
            items << cell;
    }
    view.moveToEnd();
    return toCommaText(items);
}

bool refreshtable(TableView& view) { return view.refresh(); }

} // namespace inkhaven::store
