#pragma once

#include "store/database.h"

#include <QString>
#include <QVariantMap>

namespace inkhaven::testing {

// Writes rows straight into a working database so each test states only what matters to it.
// Every insert answers the new row's key (idx where the table has one). The rows a test sets up
// are written in one transaction, which ends when the program or the test looks at the database:
// commit() (which WindowFixture::start and every reading here call); later rows are stored at once.
class Fixture {
public:
    explicit Fixture(const QString& databasePath);
    ~Fixture();

    qint64 insert(const QString& table, const QVariantMap& values);
    qint64 book(const QString& title, const QVariantMap& more = {});
    qint64 character(qint64 book, const QString& nickname, const QVariantMap& more = {});
    qint64 setting(qint64 book, const QString& title, const QVariantMap& more = {});
    qint64 plot(qint64 book, const QString& code, const QVariantMap& more = {});
    qint64 chapter(qint64 book, const QString& code, const QVariantMap& more = {});
    qint64 scene(qint64 book, const QString& code, const QVariantMap& more = {});
    qint64 cast(qint64 book, qint64 scene, const QString& nickname);
    void setTree(qint64 book, const QString& column, const QString& treeText);

    // Reading back what ended up in the database.
    qint64 count(const QString& table, const QString& where = QString(), const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    QStringList column(const QString& sql, const QVariantList& values = {});

    // Overwrites the first page of the table's records in the file with garbage, as a damaged
    // disk would, so that reading the table fails with the engine's own error.
    void damageTable(const QString& table);

    // Raw access for what the builders do not offer; what was written is committed first.
    store::Database& database();
    void commit();

private:
    void beginSetUp();

    store::Database db_;
    bool settingUp_ = true;
    bool inTransaction_ = false;
};

} // namespace inkhaven::testing
