#include "structure/recordcheck.h"

#include "store/tableview.h"

namespace inkhaven::structure {

bool codeInUse(const store::TableView& view, const QString& code, qint64 exceptKey) {
    const int c = view.columnIndex(QStringLiteral("no"));
    const int holders = view.countRows(c, code);
    if (holders == 0)
        return false;
    // Keys are unique, so at most one of the rows holding the code is the one left out.
    const int excepted = view.findRowOfKey(exceptKey);
    const bool exceptedHolds = excepted >= 0 && view.valueAt(excepted, c).toString() == code;
    return holders > (exceptedHolds ? 1 : 0);
}

} // namespace inkhaven::structure
