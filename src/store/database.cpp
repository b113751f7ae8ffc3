#include "store/database.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <utility>

namespace inkhaven::store {

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_), ok_(other.ok_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        ok_ = other.ok_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

void Statement::bind(int position, const QVariant& value) {
    if (!stmt_)
        return;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        ok_ = false;
        if (db_)
            db_->takeEngineError();
    }
}

bool Statement::next() {
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        ok_ = false;
        if (db_)
            db_->takeEngineError();
    }
    return false;
}

bool Statement::exec() {
    if (!stmt_ || !ok_)
        return false;
    while (next()) {
    }
    return ok_;
}

void Statement::reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ok_ = stmt_ != nullptr;
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    default:
        return QVariant(text(column));
    }
}

QString Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::~Database() { close(); }

bool Database::open(const QString& path, const QString& key, Mode mode) {
    close();
    lastError_.clear();
    if (mode != Mode::Create && !QFileInfo::exists(path)) {
        lastError_ = QStringLiteral("Could not find file '%1'.").arg(path);
        return false;
    }
    // One thread at a time uses a connection (one opened ahead on another thread is handed over
    // through a future), so the engine need not lock it around every call: with thousands of
    // values read per list, those locks were a tenth of the time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* handle = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &handle, flags, nullptr) != SQLITE_OK) {
        lastError_ = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("Out of memory");
        sqlite3_close(handle);
        return false;
    }
    db_ = handle;
    path_ = path;
    sqlite3_busy_timeout(db_, 2000);

    const QByteArray keyBytes = key.toUtf8();
    if (sqlite3_key(db_, keyBytes.constData(), int(keyBytes.size())) != SQLITE_OK ||
        !execScript(QStringLiteral("PRAGMA kdf_iter = %1").arg(keyDerivationRounds))) {
        takeEngineError();
        close();
        return false;
    }
    if (!probeKey()) {
        const QString error = lastError_.isEmpty() ? QStringLiteral("Not a valid password.") : lastError_;
        close();
        lastError_ = error;
        return false;
    }
    if (!makeDurable(mode)) {
        const QString error = lastError_;
        close();
        lastError_ = error;
        return false;
    }
    return true;
}

// A wrong key or a file that is no database only shows when the first page is read. The read
// ends before the connection goes on: a statement left open would hold a read transaction.
bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

bool Database::probeKey() {
    Statement probe = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return probe.isValid() && probe.next();
}

// A save the program reports done must outlive a power cut, not only a crash of the program.
// The rollback journal is kept (one file to copy, back up and load, on any file system), and
// synchronous EXTRA makes the engine flush the folder after the journal is removed at commit:
// with FULL alone that removal can be lost in a power cut, the journal comes back and the next
// start rolls the reported save back. A file that arrived in another journal mode is brought
// back to the rollback journal; a read-only connection cannot change the mode and needs not.
bool Database::makeDurable(Mode mode) {
    if (mode != Mode::ReadOnly) {
        Statement journal = prepare(QStringLiteral("PRAGMA journal_mode = ") + QLatin1String(journalMode));
        if (!journal.isValid() || !journal.next())
            return false;
        if (journal.text(0).compare(QLatin1String(journalMode), Qt::CaseInsensitive) != 0) {
            lastError_ = QStringLiteral("The database could not be set to its journal mode (it stays in %1).")
                             .arg(journal.text(0));
            return false;
        }
    }
    return execScript(QStringLiteral("PRAGMA synchronous = %1").arg(synchronousLevel));
}

void Database::close() {
    cache_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

void Database::takeOver(Database& other) {
    close();
    // Statements hold the connection they were prepared on: only a connection without cached
    // statements changes hands.
    Q_ASSERT(other.cache_.empty());
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::exchange(other.path_, QString());
    lastError_.clear();
}

Statement Database::prepare(const QString& sql) {
    if (!db_) {
        lastError_ = QStringLiteral("Connection is closed.");
        return Statement();
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        takeEngineError();
        sqlite3_finalize(stmt);
        return Statement();
    }
    return Statement(this, stmt);
}

Statement& Database::cachedStatement(const QString& sql) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) {
        found->second->reset();
        return *found->second;
    }
    auto statement = std::make_unique<Statement>(prepare(sql));
    if (!statement->isValid()) {
        invalid_ = Statement();
        return invalid_;
    }
    return *cache_.emplace(sql, std::move(statement)).first->second;
}

bool Database::execScript(const QString& sql) {
    if (!db_) {
        lastError_ = QStringLiteral("Connection is closed.");
        return false;
    }
    char* message = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

qint64 Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

void Database::takeEngineError() {
    if (db_)
        lastError_ = QString::fromUtf8(sqlite3_errmsg(db_));
}

Transaction::Transaction(Database& db) : db_(db) { active_ = db_.execScript(QStringLiteral("BEGIN IMMEDIATE")); }

Transaction::~Transaction() {
    if (active_) {
        // The failure that ends the transaction is the one to report. A rollback that fails
        // too finds the transaction already ended by the engine after that failure.
        const QString error = db_.lastError();
        const bool rolledBack = db_.execScript(QStringLiteral("ROLLBACK"));
        db_.setError(rolledBack ? error : error + QStringLiteral(" (") + db_.lastError() + QLatin1Char(')'));
    }
}

bool Transaction::commit() {
    if (!active_)
        return false;
    if (!db_.execScript(QStringLiteral("COMMIT")))
        return false;
    active_ = false;
    return true;
}

} // namespace inkhaven::store
