#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace inkhaven::store {

enum class ColumnType { AutoIncrement, Integer, Text, Memo, DateTime };

struct ColumnDef {
    QString name;
    ColumnType type;
    int maxLength = 0; // 0: no fixed length
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    bool hasIdx() const { return !columns.empty() && columns.front().type == ColumnType::AutoIncrement; }
    const ColumnDef* column(const QString& name) const; // case-insensitive
};

// Every table of the working database, in a fixed order.
const std::vector<TableDef>& schemaTables();
const TableDef* schemaTable(const QString& name); // case-insensitive

// SQL that creates the empty schema; used only by `inkhaven init` and the tests' fixtures.
QString schemaCreateSql();

} // namespace inkhaven::store
