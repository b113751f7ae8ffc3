/*
 * Fills a working database with test rows and reads them back through store::Database. Every
 * builder goes through insert, which opens a single BEGIN transaction on first use during setup.
 * The first read, a call to database(), or destruction calls commit, and that ends setup for good,
 * so later inserts run outside any transaction. Table and column names are quoted into the SQL,
 * and values are bound as parameters. damageTable then corrupts a table's page in the file itself.
 */
#include "support/fixture.h"

#include "store/workspace.h"

#include <QFile>

#include <gtest/gtest.h>

namespace inkhaven::testing {

Fixture::Fixture(const QString& databasePath) {
    // The key is the one store::Workspace holds, so the fixture opens the same file the program
    // works on.
    EXPECT_TRUE(db_.open(databasePath, QString::fromLatin1(store::Workspace::databaseKey)))
        << db_.lastError().toStdString();
}

// Commits rows that were inserted but never read, so no transaction is still open when db_ closes.
Fixture::~Fixture() { commit(); }

void Fixture::beginSetUp() {
    // Once commit() has cleared settingUp_, no new transaction starts, and a second insert during
    // setup reuses the open one.
    if (!settingUp_ || inTransaction_)
        return;
    // Records whether BEGIN succeeded, so commit issues COMMIT only for a transaction that really
    // began.
    inTransaction_ = db_.execScript(QStringLiteral("BEGIN"));
    EXPECT_TRUE(inTransaction_) << db_.lastError().toStdString();
}

void Fixture::commit() {
    // Cleared even when no transaction was open, so a test that reads before inserting anything
    // also ends setup.
    settingUp_ = false;
    if (!inTransaction_)
        return;
    // Cleared before COMMIT runs, so a failed COMMIT is not tried again from the destructor.
    inTransaction_ = false;
    EXPECT_TRUE(db_.execScript(QStringLiteral("COMMIT"))) << db_.lastError().toStdString();
}

store::Database& Fixture::database() {
    commit();
    return db_;
}

qint64 Fixture::insert(const QString& table, const QVariantMap& values) {
    beginSetUp();
    QStringList names;
    // QVariantMap iterates in sorted key order, and the binding loop below walks the same order,
    // so placeholder n gets the nth column: {title, bookID} becomes "bookID", "title", bound at 1
    // and 2.
    for (auto it = values.begin(); it != values.end(); ++it)
        names << QStringLiteral("\"%1\"").arg(it.key());
    // An empty map inserts a row of column defaults; three names give the placeholders "?, ?, ?".
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(table, names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    store::Statement insert = db_.prepare(sql);
    int position = 1;
    for (auto it = values.begin(); it != values.end(); ++it)
        insert.bind(position++, it.value());
    EXPECT_TRUE(insert.exec()) << db_.lastError().toStdString();
    return db_.lastInsertRowId();
}

qint64 Fixture::book(const QString& title, const QVariantMap& more) {
    QVariantMap values = more;
    // The title is set after more is copied, so it overrides any title given in more.
    values.insert(QStringLiteral("title"), title);
    return insert(QStringLiteral("book"), values);
}

qint64 Fixture::character(qint64 book, const QString& nickname, const QVariantMap& more) {
    QVariantMap values = more;
    // Each table's key and column names are used exactly as the table spells them, e.g. bookID
    // here and BookID for setting.
    values.insert(QStringLiteral("bookID"), book);
    values.insert(QStringLiteral("nickname"), nickname);
    return insert(QStringLiteral("chars"), values);
}

qint64 Fixture::setting(qint64 book, const QString& title, const QVariantMap& more) {
    QVariantMap values = more;
    values.insert(QStringLiteral("BookID"), book);
    values.insert(QStringLiteral("title"), title);
    return insert(QStringLiteral("setting"), values);
}

qint64 Fixture::plot(qint64 book, const QString& code, const QVariantMap& more) {
    QVariantMap values = more;
    values.insert(QStringLiteral("BookID"), book);
    values.insert(QStringLiteral("plotcode"), code);
    return insert(QStringLiteral("Plot"), values);
}

qint64 Fixture::chapter(qint64 book, const QString& code, const QVariantMap& more) {
    QVariantMap values = more;
    values.insert(QStringLiteral("bookID"), book);
    values.insert(QStringLiteral("no"), code);
    return insert(QStringLiteral("chapter"), values);
}

qint64 Fixture::scene(qint64 book, const QString& code, const QVariantMap& more) {
    QVariantMap values = more;
    values.insert(QStringLiteral("BookID"), book);
    values.insert(QStringLiteral("no"), code);
    return insert(QStringLiteral("sectionx"), values);
}

qint64 Fixture::cast(qint64 book, qint64 scene, const QString& nickname) {
    return insert(QStringLiteral("section_char"), {{QStringLiteral("SectionID"), scene},
                                                   {QStringLiteral("bookID"), book},
                                                   {QStringLiteral("charname"), nickname}});
}

void Fixture::setTree(qint64 book, const QString& column, const QString& treeText) {
    beginSetUp();
    // The column name is formatted into the SQL, so only the two tree columns are accepted;
    // Q_ASSERT checks this only in debug builds.
    Q_ASSERT(column == QLatin1String("treeplot") || column == QLatin1String("treeplotsection"));
    store::Statement update = db_.prepare(QStringLiteral("UPDATE book SET \"%1\" = ? WHERE idx = ?").arg(column));
    update.bind(1, treeText);
    update.bind(2, book);
    EXPECT_TRUE(update.exec()) << db_.lastError().toStdString();
}

qint64 Fixture::count(const QString& table, const QString& where, const QVariantList& values) {
    QString sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table);
    // where is appended verbatim, and its ? placeholders bind to values in order.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return value(sql, values).toLongLong();
}

QVariant Fixture::value(const QString& sql, const QVariantList& values) {
    // Reading ends setup, so every insert after this point is stored at once.
    commit();
    store::Statement select = db_.prepare(sql);
    EXPECT_TRUE(select.isValid()) << db_.lastError().toStdString();
    for (int i = 0; i < values.size(); ++i)
        select.bind(i + 1, values[i]);
    // Returns only the first column of the first row; with no row the result is a null QVariant,
    // which toLongLong reads as 0.
    return select.next() ? select.value(0) : QVariant();
}

QStringList Fixture::column(const QString& sql, const QVariantList& values) {
    commit();
    store::Statement select = db_.prepare(sql);
    EXPECT_TRUE(select.isValid()) << db_.lastError().toStdString();
    for (int i = 0; i < values.size(); ++i)
        select.bind(i + 1, values[i]);
    QStringList result;
    // Collects column 0 of every row as text, in the order the query returns them.
    while (select.next())
        result << select.text(0);
    return result;
}

void Fixture::damageTable(const QString& table) {
    commit();
    // Everything written so far is in the file itself, whatever the journal.
    ASSERT_TRUE(db_.execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) << db_.lastError().toStdString();
    const qint64 root =
        value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .toLongLong();
    const qint64 pageSize = value(QStringLiteral("PRAGMA page_size")).toLongLong();
    // An unknown table yields 0 and fails here; page 1 holds the schema and must stay intact.
    ASSERT_GT(root, 1);
    ASSERT_GT(pageSize, 0);
    QFile file(db_.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so with root 3 and 4096-byte pages the write starts at 2 * 4096 +
    // 16 = 8208.
    ASSERT_TRUE(file.seek((root - 1) * pageSize + 16));
    // Writes half a page of one repeated byte, 2048 bytes for a 4096-byte page, so the write ends
    // inside that page.
    ASSERT_EQ(file.write(QByteArray(int(pageSize) / 2, '\x5a')), pageSize / 2);
}

} // namespace inkhaven::testing
