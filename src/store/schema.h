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

// An index on columns the program looks rows up or links views by. Indexes change no result:
// the views still read their rows in their own order.
struct IndexDef {
    QString name;
    QString table;
    QStringList columns;
};

// Every table of the working database, in a fixed order.
const std::vector<TableDef>& schemaTables();
const TableDef* schemaTable(const QString& name); // case-insensitive

// Every index of the working database.
const std::vector<IndexDef>& schemaIndexes();
// SQL that creates one index unless it exists.
QString indexCreateSql(const IndexDef& index);

// SQL that creates the empty schema with its indexes; used only by `inkhaven init` and the
// tests' fixtures.
QString schemaCreateSql();

} // namespace inkhaven::store
