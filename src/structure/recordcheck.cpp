#include "structure/recordcheck.h"

#include "store/tableview.h"

namespace inkhaven::structure {

bool codeInUse(const store::TableView& view, const QString& code, qint64 exceptKey) {
    const int c = view.columnIndex(QStringLiteral("no"));
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row)
        if (view.rowKeyAt(row) != exceptKey && view.valueAt(row, c).toString() == code)
            return true;
    return false;
}

} // namespace inkhaven::structure
