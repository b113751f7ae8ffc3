/*
 * Describes the tables and indexes of the working SQLite database as fixed data and turns that
 * data into the SQL that creates them. buildTables and buildIndexes each run once, on the first
 * call of schemaTables or schemaIndexes, whose function-local statics then hold the vectors for
 * the rest of the program, so the pointers returned by schemaTable and TableDef::column stay
 * valid. Lookups by table or column name ignore case. schemaCreateSql writes one CREATE TABLE per
 * table in the listed order, typing each column through columnSql, and then one CREATE INDEX per
 * index through indexCreateSql.
 */
#include "store/schema.h"

namespace inkhaven::store {
namespace {

using T = ColumnType;

// Columns are listed in the order their tables are created with, and TableView addresses them by
// that position. Where a table has idx it comes first, because hasIdx looks only at the first
// column. Tables without it, such as chars or Listdata, declare no key, and their rows are reached
// by SQLite's rowid.
std::vector<TableDef> buildTables() {
    // A Text column carries its length limit as the third value, while a Memo column has none and
    // keeps maxLength at 0. For example, {"plotcode", T::Text, 10} becomes [plotcode] VARCHAR(10)
    // CHECK (length([plotcode]) <= 10).
    return {
        {"book",
         {{"idx", T::AutoIncrement},
          {"title", T::Text, 255},
          {"subtitle", T::Text, 255},
          {"type", T::Text, 255},
          {"genre", T::Text, 255},
          {"author", T::Text, 255},
          {"theme", T::Memo},
          {"synopsis", T::Memo},
          {"createdate", T::DateTime},
          {"revisiondate", T::DateTime},
          {"filelink", T::Text, 255},
          {"wctarget", T::Integer},
          {"wccurrent", T::Integer},
          {"prjstart", T::DateTime},
          {"prjend", T::DateTime},
          {"treeplot", T::Memo},
          {"treeplotsection", T::Memo}}},
        {"chars", {{"bookID", T::Integer},       {"nickname", T::Text, 255}, {"name", T::Text, 255},
                   {"special", T::Text, 255},    {"role", T::Text, 255},     {"gender", T::Text, 255},
                   {"genotype", T::Text, 255},   {"bodytype", T::Text, 255}, {"height", T::Text, 255},
                   {"facetype", T::Text, 255},   {"hairtype", T::Text, 255}, {"education", T::Text, 255},
                   {"occupation", T::Text, 255}, {"age", T::Integer},        {"birthday", T::DateTime},
                   {"location", T::Text, 255},   {"talk", T::Memo},          {"family_tree", T::Memo},
                   {"body_detail", T::Memo},     {"abilities", T::Memo},     {"trait", T::Memo},
                   {"history", T::Memo}}},
        {"setting", {{"BookID", T::Integer}, {"title", T::Text, 255}, {"loctype", T::Text, 255}, {"des", T::Memo}}},
        {"Plot",
         {{"idx", T::AutoIncrement},
          {"BookID", T::Integer},
          {"plotcode", T::Text, 10},
          {"category", T::Text, 50},
          {"Title", T::Text, 50},
          {"Startdes", T::Memo},
          {"enddes", T::Memo},
          {"uplink", T::Text, 10},
          {"downlink", T::Text, 10},
          {"samelink", T::Text, 10}}},
        {"chapter",
         {{"idx", T::AutoIncrement},
          {"bookID", T::Integer},
          {"no", T::Text, 255},
          {"title", T::Text, 255},
          {"des", T::Memo},
          {"projectnote", T::Memo},
          {"datestart", T::DateTime},
          {"dateend", T::DateTime},
          {"projectstart", T::DateTime},
          {"projectend", T::DateTime},
          {"location", T::Text, 255},
          {"wc", T::Integer},
          {"filelink", T::Text, 255}}},
        {"sectionx",
         {{"idx", T::AutoIncrement},
          {"BookID", T::Integer},
          {"no", T::Text, 255},
          {"title", T::Text, 255},
          {"datestart", T::DateTime},
          {"dateend", T::DateTime},
          {"location", T::Text, 255},
          {"weather", T::Text, 255},
          {"mood", T::Text, 255},
          {"plotcode", T::Text, 255},
          {"des", T::Memo},
          {"wc", T::Integer},
          {"filelink", T::Text, 255}}},
        {"section_char",
         {{"SectionID", T::Integer}, {"bookID", T::Integer}, {"charname", T::Text, 255}, {"chapterID", T::Integer}}},
        {"Listdata",
         {{"booktype", T::Text, 255},
          {"genre", T::Text, 255},
          {"gender", T::Text, 255},
          {"special", T::Text, 255},
          {"role", T::Text, 255},
          {"genotype", T::Text, 255},
          {"bodytype", T::Text, 255},
          {"height", T::Text, 255},
          {"facetype", T::Text, 255},
          {"hairtype", T::Text, 255},
          {"education", T::Text, 255},
          {"occupation", T::Text, 255},
          {"weather", T::Text, 255},
          {"mood", T::Text, 255},
          {"location", T::Text, 255}}},
        {"Ideas",
         {{"idx", T::AutoIncrement},
          {"BookID", T::Integer},
          {"datetime", T::DateTime},
          {"Title", T::Text, 50},
          {"category", T::Text, 50},
          {"Des", T::Memo}}},
        {"idea_category", {{"category", T::Text, 255}}},
        {"config",
         {{"itemcode", T::Text, 255},
          {"fontname", T::Text, 255},
          {"fontcolor", T::Integer},
          {"fontsize", T::Integer},
          {"fontstyle", T::Text, 255},
          {"fontcharset", T::Integer},
          {"bgcolor", T::Integer},
          {"gridcolor", T::Integer},
          {"version", T::Text, 255}}},
    };
}

// The book link of every table that belongs to a book, the codes of chapters and scenes within
// their book, the plot code that links scenes to plots, the scene link and the character name of
// the cast rows, the idea categories and the category of the ideas.
std::vector<IndexDef> buildIndexes() {
    // Each index name begins with its table's name, which keeps the names apart across the
    // database. This matters because CREATE INDEX IF NOT EXISTS skips any index whose name already
    // exists, whatever its columns.
    return {
        {"chars_book", "chars", {"bookID"}},
        {"setting_book", "setting", {"BookID"}},
        {"Plot_book", "Plot", {"BookID"}},
        {"chapter_book", "chapter", {"bookID"}},
        {"chapter_code", "chapter", {"bookID", "no"}},
        {"sectionx_book", "sectionx", {"BookID"}},
        {"sectionx_code", "sectionx", {"BookID", "no"}},
        {"sectionx_plot", "sectionx", {"BookID", "plotcode"}},
        {"section_char_book", "section_char", {"bookID"}},
        {"section_char_scene", "section_char", {"SectionID"}},
        {"section_char_name", "section_char", {"bookID", "charname"}},
        {"idea_category_category", "idea_category", {"category"}},
        {"Ideas_category", "Ideas", {"category"}},
    };
}

// Every name is quoted in square brackets, so names such as no, or mixed-case ones like BookID,
// pass as they are. SQLite does not enforce a VARCHAR length, so a Text column adds a CHECK on
// length() that makes an over-long value fail its INSERT or UPDATE.
QString columnSql(const ColumnDef& column) {
    const QString quoted = QStringLiteral("[%1]").arg(column.name);
    switch (column.type) {
    case T::AutoIncrement:
        return quoted + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case T::Integer:
        return quoted + QStringLiteral(" INTEGER");
    case T::Memo:
        return quoted + QStringLiteral(" TEXT");
    case T::DateTime:
        return quoted + QStringLiteral(" DATETIME");
    case T::Text:
        // The first arg fills both %1 marks with the length, and the second fills %2 with the
        // quoted name.
        return quoted + QStringLiteral(" VARCHAR(%1) CHECK (length(%2) <= %1)").arg(column.maxLength).arg(quoted);
    }
    // Reached only for a value outside the listed enumerators; the column is then declared with no
    // type.
    return quoted;
}

} // namespace

// Walks the columns in order and answers the first whose name matches ignoring case, so bookid
// finds bookID; gives nullptr when none does.
const ColumnDef* TableDef::column(const QString& columnName) const {
    for (const auto& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const std::vector<TableDef>& schemaTables() {
    // Built on the first call only; a function-local static is initialized once even when threads
    // race to it.
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

// The same case-insensitive walk as TableDef::column, over every table: plot finds Plot, and an
// unknown name gives nullptr.
const TableDef* schemaTable(const QString& name) {
    for (const auto& t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const std::vector<IndexDef>& schemaIndexes() {
    static const std::vector<IndexDef> indexes = buildIndexes();
    return indexes;
}

// For sectionx_plot this gives CREATE INDEX IF NOT EXISTS [sectionx_plot] ON [sectionx] ([BookID],
// [plotcode]); and a line break, with the columns in the listed order.
QString indexCreateSql(const IndexDef& index) {
    QStringList columns;
    for (const auto& c : index.columns)
        columns << QStringLiteral("[%1]").arg(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS [%1] ON [%2] (%3);\n")
        .arg(index.name, index.table, columns.join(QStringLiteral(", ")));
}

// Tables are written without IF NOT EXISTS, unlike the indexes, so the script expects a database
// that holds none of them. Every CREATE TABLE comes before the first CREATE INDEX, since each
// index needs its table.
QString schemaCreateSql() {
    QString sql;
    for (const auto& table : schemaTables()) {
        QStringList columns;
        for (const auto& c : table.columns)
            columns << columnSql(c);
        sql += QStringLiteral("CREATE TABLE [%1] (%2);\n").arg(table.name, columns.join(QStringLiteral(", ")));
    }
    for (const auto& index : schemaIndexes())
        sql += indexCreateSql(index);
    return sql;
}

} // namespace inkhaven::store
