#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace inkhaven::store {

class Database;

// One prepared statement. Values are always bound, never spliced into the SQL text.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool isValid() const { return stmt_ != nullptr; }
    // Binds by 1-based position; a null QVariant binds SQL NULL.
    void bind(int position, const QVariant& value);
    // Steps once: true while a row is available; false when done or on error (see ok()).
    bool next();
    // Runs a statement that returns no rows; false on error.
    [[nodiscard]] bool exec();
    bool ok() const { return ok_; }
    void reset();

    int columnCount() const;
    QVariant value(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
};

// The one connection to an SQLCipher database file.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    enum class Mode { ReadWrite, ReadOnly, Create };
    // Rounds of the key derivation from the password. The password is fixed and ships with the
    // program, so more rounds would protect nothing and would only slow every start.
    static constexpr int keyDerivationRounds = 4000;
    // Opens the file with the key and proves the key by reading the schema.
    // A missing file is refused unless mode is Create.
    bool open(const QString& path, const QString& key, Mode mode = Mode::ReadWrite);
    void close();
    // Takes over the connection that other opened (on another thread, say), leaving other closed.
    void takeOver(Database& other);
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    // A transaction is open: the file may not hold every change made through the connection.
    bool inTransaction() const;

    Statement prepare(const QString& sql);
    // A statement prepared once per connection and kept until the connection closes; the
    // caller resets it after use. Answers an invalid statement when the SQL does not prepare.
    Statement& cachedStatement(const QString& sql);
    // Runs SQL text written by the program itself (no user data), possibly several statements.
    [[nodiscard]] bool execScript(const QString& sql);
    qint64 lastInsertRowId() const;

    QString lastError() const { return lastError_; }
    void setError(const QString& error) { lastError_ = error; }
    void takeEngineError();

    sqlite3* handle() const { return db_; }

    // The journal mode and the synchronous level in force on every connection (see makeDurable).
    static constexpr const char* journalMode = "delete";
    static constexpr int synchronousLevel = 3; // EXTRA

private:
    bool probeKey();
    bool makeDurable(Mode mode);

    sqlite3* db_ = nullptr;
    std::unordered_map<QString, std::unique_ptr<Statement>> cache_;
    Statement invalid_;
    QString path_;
    QString lastError_;
};

// Runs several writes whole or not at all: rolls back unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    bool isActive() const { return active_; }
    [[nodiscard]] bool commit();

private:
    Database& db_;
    bool active_ = false;
};

} // namespace inkhaven::store
