#pragma once

#include "store/database.h"
#include "store/rowindex.h"
#include "store/schema.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

namespace inkhaven::store {

// A named cursor over one table: rows read when opened, a current row, an end-of-data
// flag, a state and an edit buffer that knows which columns were written.
// Rows written through another view are seen after refresh().
//
// Reading the rows reads only their keys, the columns that link and order them and the columns
// looked at across the rows before (a list's column, a column searched); a row's other columns
// are read together, by its key, when the row is first looked at alone (shown in editors,
// edited), and a column is read for every row at once when it is first looked at across rows.
// What a row shows is the same either way; a column read late sees the table as it stands then.
class TableView : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    TableView(Database& db, const QString& name, const QString& tableName, QObject* parent = nullptr);

    QString name() const { return name_; }
    const TableDef& table() const { return *table_; }
    int columnCount() const { return int(table_->columns.size()); }
    // Index of a column by name without regard to case; -1 if the table has no such column.
    int columnIndex(const QString& column) const;

    // Makes this view a detail of master: it shows the rows whose detail columns equal the
    // master's current values and follows the master's current row.
    void setMaster(TableView* master, const QStringList& detailColumns, const QStringList& masterColumns);
    TableView* master() const { return master_; }
    // Filter "column = value"; takes effect while filtering is on.
    void setFilter(const QString& column, const QVariant& value);
    void setFiltered(bool on);
    // Switches filtering off, sets the filter and switches it on again as one change, so the
    // view is read once, with the new filter.
    void refilter(const QString& column, const QVariant& value);
    bool isFiltered() const { return filtered_; }
    // Sort order by column names of this table (program text, checked against the table).
    void setSort(const QStringList& columns, bool descending = false);
    // Columns never read for every row at once (large texts that only one row at a time needs):
    // a row reads them when one of them is first looked at, or when the row is edited, not when
    // its other columns are read.
    void setDeferredColumns(const QStringList& columns);

    // Results that say a failure are never dropped: failed() has said it already, and the
    // caller acts on it (the view did not move, the row was not stored, ...).
    [[nodiscard]] bool open();
    void close();
    bool isOpen() const { return open_; }
    // Reads the rows again. A pending edit that cannot be stored refuses it: false, with the
    // rows and the edit kept as they were.
    [[nodiscard]] bool refresh();

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    int currentRow() const;
    bool eof() const;
    bool bof() const;

    // Moving finishes a pending edit: posted when a column was written, cancelled otherwise.
    // They answer false when that post failed and the view did not move.
    [[nodiscard]] bool first();
    [[nodiscard]] bool next();
    [[nodiscard]] bool prior();
    [[nodiscard]] bool last();
    [[nodiscard]] bool moveTo(int row);
    // Moves past the last row, as last() and then next() do: the last row is current and eof()
    // holds. A view that has not read its rows yet starts there once it reads them.
    [[nodiscard]] bool moveToEnd();
    [[nodiscard]] bool finishEdit();

    State state() const { return state_; }
    bool isEditing() const { return state_ != State::Browse; }
    [[nodiscard]] bool append();
    [[nodiscard]] bool edit();
    [[nodiscard]] bool post();
    void cancel();
    [[nodiscard]] bool remove();
    // Deletes the rows at these positions (in any order) and drops them from the view in one
    // step: said as one reset, not row by row. A pending edit is finished first. The current row
    // becomes the first remaining row after it. More than a statement can bind goes in several
    // statements: run it inside a transaction where all must go or none.
    [[nodiscard]] bool removeRows(std::vector<int> rows);
    // Deletes the records with these keys from the table and drops those of them the view holds,
    // as removeRows does; rows the view has not read yet are not read for it.
    [[nodiscard]] bool removeKeys(std::vector<qint64> keys);

    QVariant value(int column) const;
    QVariant value(const QString& column) const { return value(columnIndex(column)); }
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    qint64 rowKey() const; // the row's key in its table (idx where the table has one)
    QVariant valueAt(int row, int column) const;
    qint64 rowKeyAt(int row) const;
    // One column's values in row order. A view that has not read its rows yet reads only this
    // column for it, so a pick list of a large table costs one column, not every row. A failed
    // read answers no values (said by failed()).
    QVariantList columnValues(const QString& column) const;
    // The first row whose column, as text, is text (the current row's pending edit counts), or
    // -1; an empty text is in no row. Looked up in an index of the column's values, made when
    // the column is first searched and kept as rows change, so no search walks the rows.
    int findRow(int column, const QString& text) const;
    // How many rows hold text in column, counted the same way (the pending edit as findRow does).
    int countRows(int column, const QString& text) const;
    // The row holding the record with this key, or -1; looked up the same way.
    int findRowOfKey(qint64 key) const;

    // Writes a column of the current row; begins the row's edit when it is browsed.
    [[nodiscard]] bool setValue(const QString& column, const QVariant& value);
    bool isModified() const { return !modified_.isEmpty(); }
    bool isColumnModified(const QString& column) const { return modified_.contains(columnIndex(column)); }

    QString lastError() const { return lastError_; }
    // The rows could not be read (a damaged page, say): the view shows none, and it refuses to
    // write into the table until its rows are read again (refresh, a master's move), since
    // an empty list is no picture of the table: a record added, changed or deleted now could
    // only add to the damage or repeat a record that is there.
    bool readFailed() const;

Q_SIGNALS:
    // The current row moved, or its values were reloaded or posted.
    void currentRowChanged();
    void stateChanged(inkhaven::store::TableView::State state);
    // A pending edit is about to be stored or given up (a move, a refresh, a post). An editor
    // that keeps the author's changes to itself until then (a large rich text, costly to convert
    // at every keystroke) writes them now.
    void editFinishing();
    // One column of the current row was written (bound editors follow it).
    void valueChanged(int column);
    // The whole row set is about to change / has changed (open, close, refresh, master move).
    void aboutToReset();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);
    // An operation failed with this error text (also kept as lastError()). Every failure of the
    // view is said here once, those of reads that happen on their own (a row set read when
    // first needed) included, so that one place can show them.
    void failed(const QString& error);

private:
    struct Row {
        qint64 key = 0;
        // The columns read with the rows (a key, a link, a name) fit inside the row, so that
        // reading and forgetting thousands of rows does not allocate for each.
        QVarLengthArray<QVariant, 4> values;
        // False while columns of a stored row that the rows were read without are not read.
        bool complete = true;
        // The row is complete but for its deferred columns.
        bool deferredUnread = false;
    };

    void ensureLoaded() const;
    bool load() const;
    void reportLoadFailure() const;
    // Says the database's last error as the view's failure.
    void reportReadFailure() const;
    void invalidate();
    void onMasterMoved();
    QVector<QVariant> masterValues() const;
    // The values of columns in the row that will be current once the rows not read yet are read
    // (the first), read alone; false when the rows are read already or will not start there.
    bool firstRowValues(const QStringList& columns, QVector<QVariant>& values) const;
    // Column names of this table (program text) as indexes.
    QVector<int> columnIndexes(const QStringList& columns) const;
    QString selectSql(const QString& columns) const;
    // Reads the columns of a row that the rows were read without (a failure is said once and
    // leaves them empty); its deferred columns only when withDeferred.
    void completeRow(int row, bool withDeferred) const;
    // Reads a column for every row that lacks it, with one query of the view's rows; the column
    // is read with the rows from then on (a failure is said once and leaves it empty).
    void fillColumn(int column) const;
    // Whether the row holds its value of column (or reads it alone, see completeRow).
    bool holds(int row, int column) const {
        const Row& r = rows_[size_t(row)];
        return r.complete ? !(r.deferredUnread && isDeferred(column)) : filled_.value(column);
    }
    // The column of the row, read first if the row lacks it: the whole column for a row looked
    // at among others, the row alone for the current one.
    const QVariant& cell(int row, int column, bool alone) const;
    bool isDeferred(int column) const { return deferred_.contains(column); }
    // These columns are read with the rows from the next read on.
    void readWithRows(const QVector<int>& columns);
    // Binds the master's values and the filter to the view's query; answers the next position.
    int bindConditions(Statement& select, const QVector<QVariant>& masterValues) const;
    // The view's query, prepared once per connection.
    Statement& selectStatement() const;
    // The columns of one row by its rowid, prepared once per connection: every column but the
    // deferred ones, or the deferred ones alone.
    Statement& rowStatement(bool deferred) const;
    // Preparing them proves that the table and every column exist.
    bool rowStatementsValid() const;
    bool setCurrent(int row, bool atEnd);
    void setState(State state);
    bool fail(const QString& error);
    // Refuses a write while the rows could not be read (see readFailed).
    bool refuseUnread();
    QVariant toStorage(int column, const QVariant& value) const;
    bool reloadRow(int row, qint64 key);
    void forgetRows();
    // DELETE statements for these keys, several where one statement could not bind them all.
    bool deleteKeys(const std::vector<qint64>& keys);
    // Drops the rows at these positions (sorted, unique) in one step, said as one reset.
    void dropRows(const std::vector<int>& rows);
    QString storedText(int row, int column) const { return cell(row, column, false).toString(); }
    RowIndex<QString>& valueIndex(int column) const;
    RowIndex<qint64>& keyIndex() const;
    // Keep the indexes in step with rows_: a row about to change or go, a row changed or added,
    // a row gone, every row gone.
    // going: rows that leave together with this one (none when empty).
    void unindexRow(int row, const std::function<bool(int)>& going = {}) const;
    void indexRow(int row) const;
    void removeFromIndexes(int row) const;
    void dropIndexes() const;

    Database& db_;
    QString name_;
    const TableDef* table_;
    QHash<QString, int> columnByName_;

    QPointer<TableView> master_;
    QVector<int> detailColumns_;
    QStringList masterColumns_;

    int filterColumn_ = -1;
    QVariant filterValue_;
    bool filtered_ = false;
    QVector<int> sortColumns_;
    QVector<int> deferred_;
    bool sortDescending_ = false;
    // The columns a read of the rows reads (see the class comment); it learns the columns looked
    // at across rows.
    mutable QVector<bool> readWithRows_;
    // The columns every row read holds.
    mutable QVector<bool> filled_;
    mutable QString rowSql_;
    mutable QString deferredSql_;

    bool open_ = false;
    mutable bool stale_ = false;
    mutable std::vector<Row> rows_;
    mutable QVector<QVariant> loadedMasterValues_;
    mutable int current_ = -1;
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    // moveToEnd() on rows not read yet: they start at the end when read.
    mutable bool atEndWhenRead_ = false;

    State state_ = State::Browse;
    Row buffer_;
    QVector<int> modified_;
    int insertRow_ = -1;
    mutable QString lastError_;
    // The failure of the last read of the rows; empty when they were read.
    mutable QString unreadError_;
    // The read failure said last, until a read succeeds.
    mutable QString readFailureSaid_;

    mutable QHash<int, RowIndex<QString>> valueIndexes_;
    mutable std::optional<RowIndex<qint64>> keyIndex_;
};

} // namespace inkhaven::store
