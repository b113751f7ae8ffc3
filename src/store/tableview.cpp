/*
 * Gives an editable view of one schema table, reading its rows only when first asked for and
 * keeping them keyed by SQLite rowid. A load reads the rowid and the flagged columns; other
 * columns are filled later for all rows (fillColumn) or for one row (completeRow), and deferred
 * ones only row by row. A view may follow a master: its detail columns join the WHERE clause,
 * bound to the master's current values, and the view goes stale when those values change. Edits
 * sit in buffer_ until post writes them by rowid, and the value and key indexes built on first
 * lookup follow every change.
 */
#include "store/tableview.h"

#include "store/datetimetext.h"

#include <algorithm>
#include <utility>

namespace inkhaven::store {

// tableName must name a schema table, matched ignoring case; name_ is the view's own name and need
// not be the table's.
TableView::TableView(Database& db, const QString& name, const QString& tableName, QObject* parent)
    : QObject(parent), db_(db), name_(name), table_(schemaTable(tableName)) {
    Q_ASSERT(table_);
    readWithRows_.resize(columnCount());
    bool named = false;
    // Names as the schema spells them and in lower case: a name asked the one way or the other
    // is found without lowering it first, which costs more than the lookup (editors filled
    // from a row ask for a dozen columns at every move).
    for (int i = 0; i < int(table_->columns.size()); ++i) {
        columnByName_.insert(table_->columns[size_t(i)].name, i);
        columnByName_.insert(table_->columns[size_t(i)].name.toLower(), i);
        const ColumnType type = table_->columns[size_t(i)].type;
        // The first text column names the record (a nick name, a title, a code): what a list
        // shows. Reading it with the rows also reads the table itself, not only an index of it,
        // so that a table that cannot be read is found out when its rows are read.
        readWithRows_[i] = type == ColumnType::AutoIncrement || (type == ColumnType::Text && !named);
        // named turns true at the first Text column and stays so. In chars, nickname is read with
        // the rows and name is not; in book, both idx and title are.
        named = named || type == ColumnType::Text;
    }
    // A column read with the rows counts as filled for every row, so fillColumn never asks for it
    // again.
    filled_ = readWithRows_;
}

// Indexes outside the table are ignored. A flag only widens the query from the next load on, since
// load copies readWithRows_ into filled_.
void TableView::readWithRows(const QVector<int>& columns) {
    for (int c : columns)
        if (c >= 0 && c < columnCount())
            readWithRows_[c] = true;
}

// The schema spelling is found directly and any other casing after one lowering: bookID hits at
// once, and BookId is found through bookid. Gives -1 when neither matches.
int TableView::columnIndex(const QString& column) const {
    const auto found = columnByName_.constFind(column);
    return found != columnByName_.cend() ? *found : columnByName_.value(column.toLower(), -1);
}

// Detail and master columns pair up by position, and each detail column takes the value of its
// master column in the WHERE clause of every query this view runs. The master's columns are read
// with its rows, so following the master never needs a separate column read.
void TableView::setMaster(TableView* master, const QStringList& detailColumns, const QStringList& masterColumns) {
    Q_ASSERT(detailColumns.size() == masterColumns.size());
    // Only this view's connections to the old master are cut; other views following that master
    // stay connected.
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    detailColumns_.clear();
    for (const auto& c : detailColumns) {
        detailColumns_ << columnIndex(c);
        Q_ASSERT(detailColumns_.back() >= 0);
    }
    masterColumns_ = masterColumns;
    readWithRows(detailColumns_);
    if (master_) {
        master_->readWithRows(master_->columnIndexes(masterColumns_));
        // Both a move and a reset of the master go to onMasterMoved, which rereads only when the
        // master's values differ from those this view was read with.
        connect(master_, &TableView::currentRowChanged, this, &TableView::onMasterMoved);
        connect(master_, &TableView::resetDone, this, &TableView::onMasterMoved);
    }
    invalidate();
}

// The value applies only while filtered_ is on. With the filter off, this changes nothing until
// setFiltered(true).
void TableView::setFilter(const QString& column, const QVariant& value) {
    filterColumn_ = columnIndex(column);
    Q_ASSERT(filterColumn_ >= 0);
    filterValue_ = value;
    readWithRows({filterColumn_});
    if (filtered_)
        invalidate();
}

// Turning the filter on or off rereads the rows; asking for the state already set does nothing.
void TableView::setFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    invalidate();
}

// Does setFilter and setFiltered(true) in one step, and rereads once even when the same filter was
// already on.
void TableView::refilter(const QString& column, const QVariant& value) {
    filterColumn_ = columnIndex(column);
    Q_ASSERT(filterColumn_ >= 0);
    filterValue_ = value;
    readWithRows({filterColumn_});
    filtered_ = true;
    invalidate();
}

// An unknown name stops a debug build at the assert and is otherwise dropped, so the result can be
// shorter than the list asked for.
QVector<int> TableView::columnIndexes(const QStringList& columns) const {
    QVector<int> indexes;
    for (const auto& c : columns) {
        const int index = columnIndex(c);
        Q_ASSERT(index >= 0);
        if (index >= 0)
            indexes << index;
    }
    return indexes;
}

// One direction applies to every sort column, and each sort column is read with the rows.
void TableView::setSort(const QStringList& columns, bool descending) {
    sortColumns_ = columnIndexes(columns);
    readWithRows(sortColumns_);
    sortDescending_ = descending;
    invalidate();
}

// Deferred columns leave the row query and are read only by completeRow, one row at a time.
// Clearing the cached SQL makes rowStatement rebuild both per-row queries with the new split.
void TableView::setDeferredColumns(const QStringList& columns) {
    deferred_ = columnIndexes(columns);
    for (int c : deferred_)
        readWithRows_[c] = false;
    rowSql_.clear();
    deferredSql_.clear();
    invalidate();
}

// Conditions come in a fixed order, detail columns first and then the filter, and bindConditions
// binds them in that same order. rowid closes the ordering, ascending even when sorting
// descending, so rows with equal sort values keep one order across reads, which fillColumn relies
// on. A chapter view following a book and sorted by no reads SELECT rowid, [idx], [bookID], [no]
// FROM [chapter] WHERE [bookID] = ? ORDER BY [no], rowid.
QString TableView::selectSql(const QString& columns) const {
    QString sql = QStringLiteral("SELECT %1 FROM [%2]").arg(columns, table_->name);
    QStringList where;
    for (int c : detailColumns_)
        where << QStringLiteral("[%1] = ?").arg(table_->columns[size_t(c)].name);
    if (filtered_ && filterColumn_ >= 0)
        where << QStringLiteral("[%1] = ?").arg(table_->columns[size_t(filterColumn_)].name);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QStringList order;
    for (int c : sortColumns_)
        order << QStringLiteral("[%1]%2").arg(table_->columns[size_t(c)].name,
                                              sortDescending_ ? QStringLiteral(" DESC") : QString());
    order << QStringLiteral("rowid");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

QVector<QVariant> TableView::masterValues() const {
    QVector<QVariant> values;
    if (!master_)
        return values;
    // A master that has not read its rows is not made to read them all (a large book's scenes)
    // for the one row its details follow.
    if (master_->firstRowValues(masterColumns_, values))
        return values;
    // Here the master is read already, will open at its end, or is editing. value then gives its
    // current row or its edit buffer, reading the master first if needed.
    for (const auto& c : masterColumns_)
        values << master_->value(c);
    return values;
}

// Answers only while this view is open, unread, browsing and not set to open at its end. In that
// state load would make row 0 current, so the first row of the same query gives the same values.
// The query is bound through this view's own masterValues, so a chain of unread views is answered
// with one LIMIT 1 query per level.
bool TableView::firstRowValues(const QStringList& columns, QVector<QVariant>& values) const {
    if (!open_ || !stale_ || atEndWhenRead_ || state_ != State::Browse)
        return false;
    QStringList names;
    for (const auto& c : columns) {
        const int index = columnIndex(c);
        // An unknown column gives up the shortcut and leaves the caller to read the view.
        if (index < 0)
            return false;
        names << QStringLiteral("[%1]").arg(table_->columns[size_t(index)].name);
    }
    Statement& select = db_.cachedStatement(selectSql(names.join(QStringLiteral(", "))) + QStringLiteral(" LIMIT 1"));
    if (!select.isValid())
        return false;
    bindConditions(select, masterValues());
    values.clear();
    const bool found = select.next();
    // With no row, each value is null, just as value gives for a view with no current row.
    for (int i = 0; i < columns.size(); ++i)
        values << (found ? select.value(i) : QVariant());
    const bool ok = select.ok();
    select.reset();
    // A failed read is left to the full read, which says it.
    if (!ok)
        values.clear();
    return ok;
}

// rowid comes first, then the flagged columns in schema order. load stores the value at position i
// + 1 into the column at read[i], so the two orders must agree.
Statement& TableView::selectStatement() const {
    QStringList columns{QStringLiteral("rowid")};
    for (int c = 0; c < columnCount(); ++c)
        if (readWithRows_[c])
            columns << QStringLiteral("[%1]").arg(table_->columns[size_t(c)].name);
    return db_.cachedStatement(selectSql(columns.join(QStringLiteral(", "))));
}

// Builds two per-row queries, cached by their SQL: one for the columns not deferred and one for
// the deferred ones. Each lists its columns in schema order, which completeRow walks with its
// position counter.
Statement& TableView::rowStatement(bool deferred) const {
    QString& sql = deferred ? deferredSql_ : rowSql_;
    if (sql.isEmpty()) {
        QStringList columns;
        for (int c = 0; c < columnCount(); ++c)
            if (isDeferred(c) == deferred)
                columns << QStringLiteral("[%1]").arg(table_->columns[size_t(c)].name);
        sql =
            QStringLiteral("SELECT %1 FROM [%2] WHERE rowid = ?").arg(columns.join(QStringLiteral(", ")), table_->name);
    }
    return db_.cachedStatement(sql);
}

// Proves the table and every column exist without reading a row. The deferred query is prepared
// only when some column is deferred, since otherwise its column list would be empty.
bool TableView::rowStatementsValid() const {
    return rowStatement(false).isValid() && (deferred_.isEmpty() || rowStatement(true).isValid());
}

// complete marks a row whose non-deferred columns have been read, and deferredUnread marks one
// completed without its deferred columns. A row loaded with idx and title and then asked for a
// deferred memo runs both queries; asked later for another column, it returns at once.
void TableView::completeRow(int row, bool withDeferred) const {
    if (row < 0 || row >= int(rows_.size()))
        return;
    Row& target = rows_[size_t(row)];
    const bool readOthers = !target.complete;
    const bool readDeferred = !deferred_.isEmpty() && withDeferred && (readOthers || target.deferredUnread);
    if (!readOthers && !readDeferred)
        return;
    // Read or not, the columns are not asked again: a failure is said once, as for the rows.
    target.complete = true;
    target.deferredUnread = !deferred_.isEmpty() && !withDeferred;
    target.values.resize(columnCount());
    // The columns the row holds keep their values: the indexes of the view are made of them.
    for (const bool deferred : {false, true}) {
        if (deferred ? !readDeferred : !readOthers)
            continue;
        Statement& select = rowStatement(deferred);
        if (!select.isValid()) {
            reportReadFailure();
            return;
        }
        select.bind(1, target.key);
        // If the row is gone from the table, its unread values stay null while the row still
        // counts as complete.
        if (select.next()) {
            int position = 0;
            for (int c = 0; c < columnCount(); ++c) {
                if (isDeferred(c) != deferred)
                    continue;
                if (!filled_[c])
                    target.values[c] = select.value(position);
                ++position;
            }
        }
        const bool ok = select.ok();
        select.reset();
        if (!ok) {
            reportReadFailure();
            return;
        }
    }
}

// Reads one column for every row of the view in one query. It binds loadedMasterValues_ so the
// query selects the rows load read, even if the master has moved since.
void TableView::fillColumn(int column) const {
    if (filled_[column])
        return;
    // Read or not, the column is not asked again: a failure is said once, as for the rows.
    filled_[column] = true;
    // A column wanted this way is read with the rows from the next load on.
    if (!isDeferred(column))
        readWithRows_[column] = true;
    Statement& select =
        db_.cachedStatement(selectSql(QStringLiteral("rowid, [%1]").arg(table_->columns[size_t(column)].name)));
    if (!select.isValid()) {
        reportReadFailure();
        return;
    }
    bindConditions(select, loadedMasterValues_);
    // The query gives the rows in the view's order, unless rows were written since they were read.
    size_t next = 0;
    while (select.next()) {
        const qint64 key = select.integer(0);
        // Suppose keys 5, 7 and 9 were read and 7 was then deleted through another view, so the
        // query gives 5 and then 9. At 9, rows_[1] holds 7, so the key index places 9 at row 2 and
        // the walk goes on from there.
        if (next >= rows_.size() || rows_[next].key != key) {
            const int row = keyIndex().first(key);
            if (row < 0)
                continue; // a row added through another view: not one of this view's yet
            next = size_t(row);
        }
        Row& target = rows_[next++];
        // completeRow has already set this row's columns.
        if (target.complete)
            continue;
        // A row holds values only up to the last column load read, so a later column grows it.
        if (target.values.size() <= column)
            target.values.resize(column + 1);
        target.values[column] = select.value(1);
    }
    const bool ok = select.ok();
    select.reset();
    if (!ok)
        reportReadFailure();
}

// alone means one row is wanted, as for the current row, where reading the rest of that row costs
// less than a whole column. When many rows are wanted, as in a list, the whole column is filled at
// once. A deferred column is always read row by row. row must lie within the rows read.
const QVariant& TableView::cell(int row, int column, bool alone) const {
    if (!holds(row, column)) {
        if (alone || isDeferred(column))
            completeRow(row, isDeferred(column));
        else
            fillColumn(column);
    }
    // A row holds the columns up to the last one it has read; the others are empty.
    static const QVariant none;
    const auto& values = rows_[size_t(row)].values;
    return column < values.size() ? values[column] : none;
}

// Returns the next free position: one master column and a filter bind positions 1 and 2 and return
// 3.
int TableView::bindConditions(Statement& select, const QVector<QVariant>& masterValues) const {
    int position = 1;
    for (const auto& v : masterValues)
        select.bind(position++, v);
    if (filtered_ && filterColumn_ >= 0)
        select.bind(position++, filterValue_);
    return position;
}

// Called from const accessors through ensureLoaded, so the state it changes is mutable. stale_ is
// cleared first, so a failed load is not tried again until invalidate, refresh or open marks the
// view stale.
bool TableView::load() const {
    rows_.clear();
    dropIndexes();
    stale_ = false;
    unreadError_.clear();
    Statement& select = selectStatement();
    if (!select.isValid()) {
        reportLoadFailure();
        return false;
    }
    // Kept so that onMasterMoved can tell whether the master really changed, and so that
    // fillColumn selects the same rows.
    loadedMasterValues_ = masterValues();
    bindConditions(select, loadedMasterValues_);
    filled_ = readWithRows_;
    QVector<int> read;
    for (int c = 0; c < columnCount(); ++c)
        if (filled_[c])
            read << c;
    const bool complete = read.size() == columnCount();
    // With columns 0 and 3 read, width is 4, and columns 1 and 2 stay null until filled. A row is
    // complete only when every column was read.
    const int width = read.isEmpty() ? 0 : read.back() + 1;
    while (select.next()) {
        Row row;
        row.complete = complete;
        row.key = select.integer(0);
        row.values.resize(width);
        for (int i = 0; i < read.size(); ++i)
            row.values[read[i]] = select.value(i + 1);
        rows_.push_back(std::move(row));
    }
    const bool ok = select.ok();
    select.reset();
    // Rows read before the failure are dropped: a list shows none rather than part.
    if (!ok) {
        rows_.clear();
        reportLoadFailure();
        return false;
    }
    readFailureSaid_.clear();
    const bool atEnd = std::exchange(atEndWhenRead_, false);
    // moveToEnd asked for the end before this read, so the last row becomes current with eof set,
    // as after next() on it. Three rows give current 2, eof true and bof false. The request is
    // used once.
    current_ = rows_.empty() ? -1 : atEnd ? int(rows_.size()) - 1 : 0;
    eof_ = rows_.empty() || atEnd;
    bof_ = rows_.empty();
    return true;
}

void TableView::reportLoadFailure() const {
    current_ = -1;
    eof_ = bof_ = true;
    atEndWhenRead_ = false;
    // The view stays read (empty) until it is refreshed, so the failure is said once.
    reportReadFailure();
    // load clears unreadError_ again, so refuseUnread blocks writes until a later read succeeds.
    unreadError_ = lastError_;
}

void TableView::reportReadFailure() const {
    lastError_ = db_.lastError();
    if (lastError_.isEmpty())
        lastError_ = QStringLiteral("The records could not be read.");
    // A damaged table fails every read the same way (its rows, then a pick list of it, then the
    // rows for another book): said once, until a read succeeds again or the failure changes.
    if (lastError_ == readFailureSaid_)
        return;
    readFailureSaid_ = lastError_;
    // Rows are read when first looked at, from const accessors; the failure is still the view's
    // own to say.
    Q_EMIT const_cast<TableView*>(this)->failed(lastError_);
}

// Gives one column's values for the view's conditions, in the view's order. A read view serves
// them through cell, which fills the column for all rows. An unread view runs a query for that
// column alone, so a pick list does not make it read all its rows. A closed view or an unknown
// column gives none.
QVariantList TableView::columnValues(const QString& column) const {
    QVariantList values;
    const int c = columnIndex(column);
    if (!open_ || c < 0)
        return values;
    if (!stale_) {
        for (int row = 0; row < int(rows_.size()); ++row)
            values << cell(row, c, false);
        return values;
    }
    Statement& select = db_.cachedStatement(selectSql(QStringLiteral("[%1]").arg(table_->columns[size_t(c)].name)));
    if (!select.isValid()) {
        reportReadFailure();
        return values;
    }
    bindConditions(select, masterValues());
    while (select.next())
        values << select.value(0);
    const bool ok = select.ok();
    select.reset();
    if (!ok) {
        // Part of a column is no pick list: none is answered, as a failed read shows no rows.
        values.clear();
        reportReadFailure();
    } else {
        // A successful read clears the failure already said, so the same failure later is said
        // again.
        readFailureSaid_.clear();
    }
    return values;
}

// May read the rows to answer, and so may signal a load failure.
bool TableView::readFailed() const {
    ensureLoaded();
    return !unreadError_.isEmpty();
}

// Used before append, edit and remove: a list whose rows could not be read takes no writes.
bool TableView::refuseUnread() {
    ensureLoaded();
    if (unreadError_.isEmpty())
        return false;
    fail(QStringLiteral("The records of this list could not be read (%1). Nothing is written into them until "
                        "they can be read again.")
             .arg(unreadError_));
    return true;
}

// Reads only an open view marked stale. A failed load clears stale_ too, so it is not retried on
// every access.
void TableView::ensureLoaded() const {
    if (open_ && stale_)
        load();
}

// Nothing is read here: the view is marked stale, with no rows and no current row, and the next
// accessor reads. Listeners get aboutToReset, resetDone and currentRowChanged in that order.
void TableView::invalidate() {
    if (!open_)
        return;
    // The rows are read anew (a master moved, a filter or sort changed): an edit cannot stay
    // over them. One that cannot be stored is dropped, its failure already said; it is never
    // left pointing into a row set that is gone.
    if (state_ != State::Browse && !finishEdit())
        cancel();
    Q_EMIT aboutToReset();
    stale_ = true;
    atEndWhenRead_ = false;
    rows_.clear();
    dropIndexes();
    current_ = -1;
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged();
}

void TableView::onMasterMoved() {
    if (!open_)
        return;
    // A stale master has not been read yet: follow it without reading it now.
    if (!stale_ && !master_->stale_ && masterValues() == loadedMasterValues_)
        return;
    // Reached when either view is unread or the values differ. Moving between master rows that
    // hold the same values, such as two rows of one book, keeps these rows.
    invalidate();
}

// Opens in Browse with no pending changes and no rows, and the first accessor reads them. A table
// or column the queries cannot find fails here with the database's message.
bool TableView::open() {
    if (open_)
        return true;
    // Preparing the queries of a row proves that the table and every column exist; the rows
    // themselves are read when first needed, so views that the first screen does not show cost
    // nothing.
    if (!rowStatementsValid())
        return fail(db_.lastError());
    Q_EMIT aboutToReset();
    open_ = true;
    stale_ = true;
    rows_.clear();
    dropIndexes();
    current_ = -1;
    state_ = State::Browse;
    modified_.clear();
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged();
    return true;
}

// The rows read, their indexes and the position go; what was said about reading them too.
void TableView::forgetRows() {
    // stale_ is left to the caller: close clears it and refresh sets it.
    unreadError_.clear();
    atEndWhenRead_ = false;
    rows_.clear();
    dropIndexes();
    current_ = -1;
    eof_ = bof_ = true;
}

// stale_ is cleared so that accessors on a closed view read nothing.
void TableView::close() {
    if (!open_)
        return;
    Q_EMIT aboutToReset();
    open_ = false;
    stale_ = false;
    forgetRows();
    if (state_ != State::Browse) {
        // Closing drops unsaved edits without a question.
        modified_.clear();
        insertRow_ = -1;
        setState(State::Browse);
    }
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged();
}

bool TableView::refresh() {
    // A pending edit that cannot be stored refuses the refresh: the rows and the edit stay.
    if (state_ != State::Browse && !finishEdit())
        return false;
    // A closed view, or one whose table or columns no longer prepare, is closed and opened again,
    // and open's result is the answer. Otherwise the rows are read anew on the next access.
    if (!open_ || !rowStatementsValid()) {
        close();
        return open();
    }
    // Read again in place, as one reset: lists and editors following the view change once,
    // never through a closed view.
    Q_EMIT aboutToReset();
    stale_ = true;
    forgetRows();
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged();
    return true;
}

// Each of these accessors reads the rows first when they are stale.
int TableView::rowCount() const {
    ensureLoaded();
    return int(rows_.size());
}

int TableView::currentRow() const {
    ensureLoaded();
    return current_;
}

bool TableView::eof() const {
    ensureLoaded();
    return eof_;
}

bool TableView::bof() const {
    ensureLoaded();
    return bof_;
}

// Settles a pending edit first; an edit that cannot be posted keeps the row where it is. The row
// is clamped into range, so with three rows -1 gives row 0 with bof set and 5 gives row 2. eof is
// set only when atEnd is passed. currentRowChanged fires only when the row index changes, not for
// eof or bof alone.
bool TableView::setCurrent(int row, bool atEnd) {
    ensureLoaded();
    if (state_ != State::Browse && !finishEdit())
        return false;
    const int count = int(rows_.size());
    const int before = current_;
    if (count == 0) {
        current_ = -1;
        eof_ = bof_ = true;
    } else {
        current_ = qBound(0, row, count - 1);
        eof_ = atEnd;
        bof_ = row < 0;
    }
    if (before != current_)
        Q_EMIT currentRowChanged();
    return true;
}

bool TableView::first() { return setCurrent(0, false); }

// On the last row the position stays and eof is set, as a cursor passing its end: with three rows
// at row 2, next calls setCurrent(2, true). An empty view ends with eof and bof set.
bool TableView::next() {
    ensureLoaded();
    const bool pastLast = current_ >= int(rows_.size()) - 1;
    return setCurrent(pastLast ? current_ : current_ + 1, pastLast);
}

// On row 0 this asks for -1, which stays on row 0 and sets bof.
bool TableView::prior() {
    ensureLoaded();
    return setCurrent(current_ - 1, false);
}

bool TableView::last() {
    ensureLoaded();
    return setCurrent(int(rows_.size()) - 1, false);
}

// Unlike setCurrent, a row out of range is refused with false and no failed signal.
bool TableView::moveTo(int row) {
    ensureLoaded();
    if (row < 0 || row >= int(rows_.size()))
        return false;
    return setCurrent(row, false);
}

// An unread, browsing view only notes the request, which load honours when it reads. Otherwise
// last and next leave the last row current with eof set.
bool TableView::moveToEnd() {
    if (open_ && stale_ && state_ == State::Browse) {
        atEndWhenRead_ = true;
        return true;
    }
    return last() && next();
}

// Listeners of editFinishing may post or cancel the edit themselves, which the second check sees.
// An edit with changes is posted and post's result is given. An unchanged edit is cancelled, which
// removes an untouched new row.
bool TableView::finishEdit() {
    if (state_ == State::Browse)
        return true;
    Q_EMIT editFinishing();
    if (state_ == State::Browse)
        return true;
    if (isModified())
        return post();
    cancel();
    return true;
}

void TableView::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

// Always returns false, so callers can return fail(...) directly.
bool TableView::fail(const QString& error) {
    lastError_ = error;
    Q_EMIT failed(error);
    return false;
}

// A pending edit is settled first, and a view whose read failed refuses. The new row lives only in
// rows_ until post, at the end of the rows, with insertRow_ holding its place.
bool TableView::append() {
    if (!open_)
        return fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (refuseUnread())
        return false;
    if (state_ != State::Browse && !finishEdit())
        return false;
    Row row;
    row.values.resize(columnCount());
    // A new row belongs to the master's current row at once; these values are not edits.
    const auto values = masterValues();
    // values.value(i) gives null when there is no master value for a column.
    for (int i = 0; i < detailColumns_.size(); ++i)
        row.values[detailColumns_[i]] = values.value(i);
    buffer_ = row;
    modified_.clear();
    Q_EMIT rowAboutToBeInserted(int(rows_.size()));
    rows_.push_back(row);
    insertRow_ = int(rows_.size()) - 1;
    // The built indexes take the preset values at once, so lookups find the new row.
    indexRow(insertRow_);
    current_ = insertRow_;
    eof_ = bof_ = false;
    Q_EMIT rowInserted(insertRow_);
    setState(State::Insert);
    Q_EMIT currentRowChanged();
    return true;
}

// When already editing or inserting, this changes nothing and answers true. buffer_ is a copy of
// the row, so the row itself keeps its stored values until post.
bool TableView::edit() {
    if (!open_)
        return fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (refuseUnread())
        return false;
    if (state_ != State::Browse)
        return true;
    if (current_ < 0)
        return fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // The edit holds the whole row, so that posting it never stores what was not read.
    completeRow(current_, true);
    buffer_ = rows_[size_t(current_)];
    modified_.clear();
    setState(State::Edit);
    return true;
}

// Gives the value as the column stores it. An invalid or null value becomes NULL. In a DateTime
// column, a QDateTime or QDate becomes storageText, a date taken at midnight, and any other value
// is stored as its text. Integer columns take toLongLong, which gives 0 for text that is no
// number; Text and Memo columns take the value's text.
QVariant TableView::toStorage(int column, const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (table_->columns[size_t(column)].type) {
    case ColumnType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return storageText(value.toDateTime());
        if (value.typeId() == QMetaType::QDate)
            return storageText(QDateTime(value.toDate(), QTime(0, 0)));
        return value.toString();
    case ColumnType::Integer:
    case ColumnType::AutoIncrement:
        return QVariant(value.toLongLong());
    default:
        return QVariant(value.toString());
    }
}

// In Browse this first starts an edit of the current row. modified_ keeps each changed column
// once, in the order first changed, and post writes them in that order.
bool TableView::setValue(const QString& column, const QVariant& value) {
    const int c = columnIndex(column);
    if (c < 0)
        return fail(QStringLiteral("Field '%1' not found").arg(column));
    if (table_->columns[size_t(c)].type == ColumnType::AutoIncrement)
        return fail(QStringLiteral("Field '%1' cannot be modified").arg(column));
    if (state_ == State::Browse && !edit())
        return false;
    buffer_.values[c] = toStorage(c, value);
    if (!modified_.contains(c))
        modified_ << c;
    Q_EMIT valueChanged(c);
    return true;
}

// Reads every column of the stored row with its own statement, so the view shows what the database
// holds, such as an idx the database assigned. The row leaves the indexes before its values change
// and rejoins them after.
bool TableView::reloadRow(int row, qint64 key) {
    QStringList columns;
    for (const auto& c : table_->columns)
        columns << QStringLiteral("[%1]").arg(c.name);
    Statement select = db_.prepare(
        QStringLiteral("SELECT %1 FROM [%2] WHERE rowid = ?").arg(columns.join(QStringLiteral(", ")), table_->name));
    select.bind(1, key);
    if (!select.next())
        return fail(db_.lastError());
    unindexRow(row);
    Row& target = rows_[size_t(row)];
    target.key = key;
    target.values.resize(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        target.values[c] = select.value(c);
    target.complete = true;
    target.deferredUnread = false;
    indexRow(row);
    return true;
}

// editFinishing may settle the edit first. A failed INSERT or UPDATE keeps the state and the
// buffer, so the edit can be posted again or cancelled.
bool TableView::post() {
    if (state_ == State::Browse)
        return true;
    Q_EMIT editFinishing();
    if (state_ == State::Browse)
        return true;
    QStringList names;
    QVector<QVariant> values;
    if (state_ == State::Insert) {
        // An insert writes the detail columns first and then the changed ones in the order
        // changed, each once. A chapter with its book from the master and a typed title gives
        // INSERT INTO [chapter] ([bookID], [title]) VALUES (?, ?). With no columns at all, DEFAULT
        // VALUES is used.
        QVector<int> columns = detailColumns_;
        for (int c : modified_)
            if (!columns.contains(c))
                columns << c;
        for (int c : columns) {
            names << QStringLiteral("[%1]").arg(table_->columns[size_t(c)].name);
            values << buffer_.values[c];
        }
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table_->name)
                                : QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                      .arg(table_->name, names.join(QStringLiteral(", ")),
                                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        Statement insert = db_.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 1, values[i]);
        if (!insert.isValid() || !insert.exec())
            return fail(db_.lastError());
        // This is the rowid SQLite gave the new row, and reloadRow reads the row back by it.
        const qint64 key = db_.lastInsertRowId();
        if (!reloadRow(insertRow_, key))
            return false;
        const int row = insertRow_;
        insertRow_ = -1;
        modified_.clear();
        setState(State::Browse);
        Q_EMIT rowUpdated(row);
        Q_EMIT currentRowChanged();
        return true;
    }
    // Only the changed columns are written, matched by rowid. An edit without changes writes
    // nothing and just returns to Browse.
    if (!modified_.isEmpty()) {
        for (int c : modified_) {
            names << QStringLiteral("[%1] = ?").arg(table_->columns[size_t(c)].name);
            values << buffer_.values[c];
        }
        Statement update = db_.prepare(
            QStringLiteral("UPDATE [%1] SET %2 WHERE rowid = ?").arg(table_->name, names.join(QStringLiteral(", "))));
        int position = 1;
        for (const auto& v : values)
            update.bind(position++, v);
        update.bind(position, buffer_.key);
        if (!update.isValid() || !update.exec())
            return fail(db_.lastError());
        // The row leaves the indexes under its old values and rejoins them under the new ones.
        unindexRow(current_);
        rows_[size_t(current_)].values = buffer_.values;
        indexRow(current_);
    }
    modified_.clear();
    setState(State::Browse);
    Q_EMIT rowUpdated(current_);
    Q_EMIT currentRowChanged();
    return true;
}

// Ending an edit only drops buffer_, since the stored row never changed; ending an insert also
// removes the new row from the view. Listeners hear that an edit ended only when it had changes.
void TableView::cancel() {
    if (state_ == State::Browse)
        return;
    const bool hadChanges = isModified();
    modified_.clear();
    if (state_ == State::Insert) {
        const int row = insertRow_;
        insertRow_ = -1;
        Q_EMIT rowAboutToBeRemoved(row);
        removeFromIndexes(row);
        rows_.erase(rows_.begin() + row);
        // The row after the removed one becomes current, or else the last row: cancelling new row
        // 3 of four leaves row 2 current.
        current_ = rows_.empty() ? -1 : qMin(row, int(rows_.size()) - 1);
        eof_ = bof_ = rows_.empty();
        // Browse before anyone looks again, so the row now current shows its own values.
        state_ = State::Browse;
        Q_EMIT rowRemoved(row);
        Q_EMIT stateChanged(state_);
        Q_EMIT currentRowChanged();
        return;
    }
    setState(State::Browse);
    if (hadChanges) {
        Q_EMIT rowUpdated(current_);
        Q_EMIT currentRowChanged();
    }
}

// Row numbers are sorted and made unique, so [4, 1, 4] removes rows 1 and 4. Every key is deleted
// from the database before any row leaves the view, and a failed delete keeps the view's rows.
bool TableView::removeRows(std::vector<int> rows) {
    if (!open_)
        return fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    ensureLoaded();
    if (state_ != State::Browse && !finishEdit())
        return false;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return true;
    if (rows.front() < 0 || rows.back() >= int(rows_.size()))
        return fail(QStringLiteral("Row out of range"));
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    for (int row : rows)
        keys.push_back(rows_[size_t(row)].key);
    if (!deleteKeys(keys))
        return false;
    dropRows(rows);
    return true;
}

// Keys not in the view are still deleted from the database and are otherwise ignored.
bool TableView::removeKeys(std::vector<qint64> keys) {
    if (!open_)
        return fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ != State::Browse && !finishEdit())
        return false;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty())
        return true;
    if (!deleteKeys(keys))
        return false;
    // Rows not read yet are read without the deleted ones.
    if (stale_)
        return true;
    std::vector<int> rows;
    // With the key index built, each key takes one lookup; otherwise the rows are scanned against
    // the sorted keys.
    if (keyIndex_) {
        for (qint64 key : keys)
            if (const int row = keyIndex_->first(key); row >= 0)
                rows.push_back(row);
    } else {
        for (int row = 0; row < int(rows_.size()); ++row)
            if (std::binary_search(keys.begin(), keys.end(), rows_[size_t(row)].key))
                rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    if (!rows.empty())
        dropRows(rows);
    return true;
}

// For example, 1203 keys go as three statements of 500, 500 and 203 keys. A failing statement
// stops the rest and signals.
bool TableView::deleteKeys(const std::vector<qint64>& keys) {
    // Well within the number of values one statement may bind.
    constexpr size_t perStatement = 500;
    for (size_t from = 0; from < keys.size(); from += perStatement) {
        const size_t count = std::min(perStatement, keys.size() - from);
        QString marks = QStringLiteral("?");
        for (size_t i = 1; i < count; ++i)
            marks += QStringLiteral(", ?");
        Statement del = db_.prepare(QStringLiteral("DELETE FROM [%1] WHERE rowid IN (%2)").arg(table_->name, marks));
        for (size_t i = 0; i < count; ++i)
            del.bind(int(i) + 1, keys[from + i]);
        if (!del.isValid() || !del.exec())
            return fail(db_.lastError());
    }
    return true;
}

// rows must be sorted and unique. Many rows go at once, so listeners get one reset rather than one
// removal each.
void TableView::dropRows(const std::vector<int>& rows) {
    Q_EMIT aboutToReset();
    // The indexes keep their entries: the rows going leave them, and the rows after a gap move up.
    const auto going = [&rows](int row) { return std::binary_search(rows.begin(), rows.end(), row); };
    for (int row : rows)
        unindexRow(row, going);
    for (RowIndex<QString>& index : valueIndexes_)
        index.closeGaps(rows);
    if (keyIndex_)
        keyIndex_->closeGaps(rows);
    // The current row's place among the rows that stay.
    const int current = current_;
    // Rows removed before the current one shift it up: with rows 1 and 3 going and row 4 current,
    // it becomes row 2. If the current row itself goes, the next row that stays takes its place,
    // or else the last row.
    const int removedBefore = int(std::lower_bound(rows.begin(), rows.end(), current) - rows.begin());
    std::vector<Row> kept;
    kept.reserve(rows_.size() - rows.size());
    auto removed = rows.begin();
    for (int row = 0; row < int(rows_.size()); ++row) {
        if (removed != rows.end() && *removed == row)
            ++removed;
        else
            kept.push_back(std::move(rows_[size_t(row)]));
    }
    rows_ = std::move(kept);
    current_ = rows_.empty() ? -1 : qBound(0, current - removedBefore, int(rows_.size()) - 1);
    eof_ = bof_ = rows_.empty();
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged();
}

// Removes the current row from the table and the view. A new row not yet posted is only cancelled,
// and an edit in progress is dropped together with its row.
bool TableView::remove() {
    if (!open_)
        return fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (refuseUnread())
        return false;
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    if (current_ < 0)
        return fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Statement del = db_.prepare(QStringLiteral("DELETE FROM [%1] WHERE rowid = ?").arg(table_->name));
    del.bind(1, rows_[size_t(current_)].key);
    if (!del.isValid() || !del.exec())
        return fail(db_.lastError());
    modified_.clear();
    setState(State::Browse);
    const int row = current_;
    Q_EMIT rowAboutToBeRemoved(row);
    removeFromIndexes(row);
    rows_.erase(rows_.begin() + row);
    current_ = rows_.empty() ? -1 : qMin(row, int(rows_.size()) - 1);
    eof_ = bof_ = rows_.empty();
    Q_EMIT rowRemoved(row);
    Q_EMIT currentRowChanged();
    return true;
}

// While editing, the buffer answers for every column; otherwise the current row answers, read
// alone.
QVariant TableView::value(int column) const {
    ensureLoaded();
    if (column < 0 || column >= columnCount())
        return QVariant();
    if (state_ != State::Browse)
        return buffer_.values.value(column);
    if (current_ < 0)
        return QVariant();
    return cell(current_, column, true);
}

// A null value gives empty text or 0.
QString TableView::text(const QString& column) const { return value(column).toString(); }

qint64 TableView::integer(const QString& column) const { return value(column).toLongLong(); }

QDateTime TableView::dateTime(const QString& column) const { return fromStorage(value(column)); }

// Gives 0 when there is no current row, and the buffer's key while editing.
qint64 TableView::rowKey() const {
    ensureLoaded();
    if (state_ != State::Browse)
        return buffer_.key;
    return current_ < 0 ? 0 : rows_[size_t(current_)].key;
}

// Reading many rows this way fills whole columns rather than single rows. The row being edited
// answers from the buffer.
QVariant TableView::valueAt(int row, int column) const {
    ensureLoaded();
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columnCount())
        return QVariant();
    if (row == current_ && state_ != State::Browse)
        return buffer_.values.value(column);
    return cell(row, column, false);
}

// Empty text is never found. The index holds stored values, so the edited row is adjusted. With
// Ann stored in rows 1 and 3 and row 1 being edited to Bob, the search goes on from row 2 and
// finds row 3. With row 2 edited to Ann and the index answering 3, row 2 is the answer.
int TableView::findRow(int column, const QString& text) const {
    if (text.isEmpty() || column < 0 || column >= columnCount())
        return -1;
    ensureLoaded();
    int row = valueIndex(column).first(text);
    // The index holds the stored values; the row in editing shows its edit instead.
    if (state_ != State::Browse && current_ >= 0) {
        const bool editHolds = buffer_.values.value(column).toString() == text;
        if (row == current_ && !editHolds) {
            row = -1;
            for (int r = current_ + 1; r < int(rows_.size()) && row < 0; ++r)
                if (storedText(r, column) == text)
                    row = r;
        } else if (editHolds && (row < 0 || current_ < row)) {
            row = current_;
        }
    }
    return row;
}

// Empty text counts 0. If Ann is stored in two rows and one of them is being edited to Bob, the
// count is 1.
int TableView::countRows(int column, const QString& text) const {
    if (text.isEmpty() || column < 0 || column >= columnCount())
        return 0;
    ensureLoaded();
    int count = valueIndex(column).count(text);
    // The index holds the stored values; the row in editing counts with its edit instead.
    if (state_ != State::Browse && current_ >= 0) {
        count -= storedText(current_, column) == text ? 1 : 0;
        count += buffer_.values.value(column).toString() == text ? 1 : 0;
    }
    return count;
}

// Builds the key index on first use, and gives -1 for a key not among the rows read.
int TableView::findRowOfKey(qint64 key) const {
    ensureLoaded();
    return keyIndex().first(key);
}

// Each column's index is built on first use, after the column is filled for all rows. Empty values
// are not indexed, which is why findRow and countRows never match empty text.
RowIndex<QString>& TableView::valueIndex(int column) const {
    auto found = valueIndexes_.find(column);
    if (found != valueIndexes_.end())
        return *found;
    fillColumn(column);
    RowIndex<QString>& index = valueIndexes_[column];
    for (int row = int(rows_.size()) - 1; row >= 0; --row)
        if (const QString text = storedText(row, column); !text.isEmpty())
            index.add(text, row);
    return index;
}

RowIndex<qint64>& TableView::keyIndex() const {
    if (!keyIndex_) {
        keyIndex_.emplace();
        for (int row = int(rows_.size()) - 1; row >= 0; --row)
            keyIndex_->add(rows_[size_t(row)].key, row);
    }
    return *keyIndex_;
}

void TableView::unindexRow(int row, const std::function<bool(int)>& going) const {
    // The next row after a first one that holds the same value, passing over rows that go too.
    const auto stays = [&going](int r) { return !going || !going(r); };
    // Only indexes already built are touched. The row must still hold its stored values, so
    // callers unindex it before changing or erasing it.
    for (auto it = valueIndexes_.begin(); it != valueIndexes_.end(); ++it) {
        const int column = it.key();
        const QString text = storedText(row, column);
        if (text.isEmpty())
            continue;
        it->drop(text, row, [this, column, &text, &stays](int after) {
            for (int r = after + 1; r < int(rows_.size()); ++r)
                if (stays(r) && storedText(r, column) == text)
                    return r;
            return -1;
        });
    }
    if (keyIndex_) {
        const qint64 key = rows_[size_t(row)].key;
        keyIndex_->drop(key, row, [this, key, &stays](int after) {
            for (int r = after + 1; r < int(rows_.size()); ++r)
                if (stays(r) && rows_[size_t(r)].key == key)
                    return r;
            return -1;
        });
    }
}

// Adds the row's stored values to each built index, skipping empty text, and adds its key to the
// key index if that is built.
void TableView::indexRow(int row) const {
    for (auto it = valueIndexes_.begin(); it != valueIndexes_.end(); ++it)
        if (const QString text = storedText(row, it.key()); !text.isEmpty())
            it->add(text, row);
    if (keyIndex_)
        keyIndex_->add(rows_[size_t(row)].key, row);
}

// Works on one row about to be erased: its entries go, then the rows after it move up by one. It
// runs before the erase because unindexRow reads the row's values.
void TableView::removeFromIndexes(int row) const {
    unindexRow(row);
    for (RowIndex<QString>& index : valueIndexes_)
        index.closeGap(row);
    if (keyIndex_)
        keyIndex_->closeGap(row);
}

// Indexes are rebuilt from the rows on their next lookup.
void TableView::dropIndexes() const {
    valueIndexes_.clear();
    keyIndex_.reset();
}

// Gives 0 for a row out of range.
qint64 TableView::rowKeyAt(int row) const {
    ensureLoaded();
    return (row < 0 || row >= int(rows_.size())) ? 0 : rows_[size_t(row)].key;
}

} // namespace inkhaven::store
