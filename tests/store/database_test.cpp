/*
 * Tests the encrypted working database. A new program folder already holds a keyed file with
 * config rows and pick lists, and opening it needs the right key and an existing file. The
 * database itself rejects over-long values, transactions roll back unless committed, and every
 * connection gets a rollback journal and a fixed synchronous level. Fixture works through its own
 * connection, while Database, Statement and Transaction are used directly to see their results.
 */
#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

TEST(WorkingDatabase, InitMakesEncryptedFileWithConfigRowsAndPickLists) {
    TempProgramFolder folder;
    QFile file(folder.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with this header, so its absence in the first 16 bytes shows the
    // content is keyed.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3")) << "the file must not be readable without the key";

    Fixture db(folder.databasePath());
    EXPECT_EQ(db.value(QStringLiteral("SELECT version FROM config WHERE itemcode = 'version'")).toString(),
              QStringLiteral("BETA01"));
    EXPECT_EQ(db.count(QStringLiteral("config")), 4);
    // Each Listdata pick-list column needs more than two non-empty entries; the column name is
    // quoted as an identifier.
    for (const auto& source : listdataPickLists())
        EXPECT_GT(
            db.count(QStringLiteral("Listdata"), QStringLiteral("\"%1\" <> ''").arg(QLatin1String(source.column))), 2)
            << source.column;
    EXPECT_EQ(db.count(QStringLiteral("book")), 0);
}

TEST(WorkingDatabase, InitRefusesToOverwrite) {
    TempProgramFolder folder;
    const QByteArray before = [&] {
        QFile f(folder.databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The non-empty error is the refusal, and the byte comparison below shows the file was left
    // unchanged.
    EXPECT_FALSE(createWorkingDatabase(folder.databasePath()).isEmpty());
    QFile after(folder.databasePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(WorkingDatabase, WrongKeyOrNoDatabaseIsRefused) {
    TempProgramFolder folder;
    Database db;
    EXPECT_FALSE(db.open(folder.databasePath(), QStringLiteral("wrong")));
    EXPECT_FALSE(db.isOpen());
    // The right key still fails on a file that does not exist, and the reason is kept in
    // lastError().
    EXPECT_FALSE(db.open(folder.file(QStringLiteral("missing.mdb")), QString::fromLatin1(Workspace::databaseKey)));
    EXPECT_FALSE(db.lastError().isEmpty());
}

// Fixed lengths are enforced by the database instead of cutting the text.
TEST(WorkingDatabase, FixedLengthsAreEnforced) {
    TempProgramFolder folder;
    Fixture db(folder.databasePath());
    Statement ok = db.database().prepare(QStringLiteral("INSERT INTO Plot (plotcode) VALUES (?)"));
    // Ten characters fit plotcode; eleven make exec() fail, so only the first row is stored.
    ok.bind(1, QStringLiteral("1234567890"));
    EXPECT_TRUE(ok.exec());
    Statement tooLong = db.database().prepare(QStringLiteral("INSERT INTO Plot (plotcode) VALUES (?)"));
    tooLong.bind(1, QStringLiteral("12345678901"));
    EXPECT_FALSE(tooLong.exec());
    EXPECT_EQ(db.count(QStringLiteral("Plot")), 1);
}

TEST(WorkingDatabase, TransactionRollsBackUnlessCommitted) {
    TempProgramFolder folder;
    Fixture db(folder.databasePath());
    {
        Transaction t(db.database());
        // Leaving the block without commit() rolls the insert back, so the count stays 0.
        db.book(QStringLiteral("gone"));
    }
    EXPECT_EQ(db.count(QStringLiteral("book")), 0);
    {
        Transaction t(db.database());
        db.book(QStringLiteral("kept"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(db.count(QStringLiteral("book")), 1);
}

// A reported save must survive a power cut: rollback journal, and the folder flushed when the
// journal goes (synchronous EXTRA). Set on every connection, also on a file that arrived in WAL.
TEST(WorkingDatabase, EveryConnectionIsDurable) {
    TempProgramFolder folder;
    {
        Database wal;
        ASSERT_TRUE(wal.open(folder.databasePath(), QString::fromLatin1(Workspace::databaseKey)));
        // Leaves the file in WAL mode, which each reopening below must switch back.
        ASSERT_TRUE(wal.execScript(QStringLiteral("PRAGMA journal_mode = WAL")));
        ASSERT_TRUE(wal.execScript(QStringLiteral("CREATE TABLE scratch (x); INSERT INTO scratch VALUES (1)")));
    }
    // Read-only connections must report Database::journalMode and Database::synchronousLevel, just
    // as read-write ones do.
    for (const auto mode : {Database::Mode::ReadWrite, Database::Mode::ReadOnly}) {
        Database db;
        ASSERT_TRUE(db.open(folder.databasePath(), QString::fromLatin1(Workspace::databaseKey), mode))
            << qPrintable(db.lastError());
        Statement journal = db.prepare(QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(journal.next());
        EXPECT_EQ(journal.text(0), QLatin1String(Database::journalMode));
        Statement synchronous = db.prepare(QStringLiteral("PRAGMA synchronous"));
        ASSERT_TRUE(synchronous.next());
        EXPECT_EQ(synchronous.integer(0), Database::synchronousLevel);
    }
    // No -wal file remains once the journal mode has been changed back.
    EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("-wal")));

    Workspace workspace;
    workspace.setProgramFolder(folder.path());
    ASSERT_TRUE(workspace.open()) << qPrintable(workspace.lastError());
    // Workspace opens its own connection, which gets the same synchronous level.
    Statement synchronous = workspace.database().prepare(QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(synchronous.next());
    EXPECT_EQ(synchronous.integer(0), Database::synchronousLevel);
}
