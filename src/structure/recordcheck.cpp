#include "structure/recordcheck.h"

#include "store/tableview.h"

namespace inkhaven::structure {

std::optional<QString> treeCodeProblem(const QString& code) {
    if (code.startsWith(QLatin1Char(' ')) || code.startsWith(QLatin1Char('\t')))
        return QStringLiteral("A code cannot begin with a blank or a TAB! Please remove them.");
    if (code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')))
        return QStringLiteral("A code cannot contain a line break! Please remove it.");
    return lengthProblem(QStringLiteral("Code"), code);
}

std::optional<QString> lengthProblem(const QString& caption, const QString& text) {
    if (text.size() <= maxFieldLength)
        return std::nullopt;
    return QStringLiteral("%1 is too long! At most %2 characters can be stored.").arg(caption).arg(maxFieldLength);
}

bool codeInUse(const store::TableView& view, const QString& code, qint64 exceptKey) {
    const int c = view.columnIndex(QStringLiteral("no"));
    const int count = view.rowCount();
    for (int row = 0; row < count; ++row)
        if (view.rowKeyAt(row) != exceptKey && view.valueAt(row, c).toString() == code)
            return true;
    return false;
}

} // namespace inkhaven::structure
