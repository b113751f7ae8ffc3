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
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3")) << "the file must not be readable without the key";

    Fixture db(folder.databasePath());
    EXPECT_EQ(db.value(QStringLiteral("SELECT version FROM config WHERE itemcode = 'version'")).toString(),
              QStringLiteral("BETA01"));
    EXPECT_EQ(db.count(QStringLiteral("config")), 4);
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
    EXPECT_FALSE(db.open(folder.file(QStringLiteral("missing.mdb")), QString::fromLatin1(Workspace::databaseKey)));
    EXPECT_FALSE(db.lastError().isEmpty());
}

// Fixed lengths are enforced by the database instead of cutting the text.
TEST(WorkingDatabase, FixedLengthsAreEnforced) {
    TempProgramFolder folder;
    Fixture db(folder.databasePath());
    Statement ok = db.database().prepare(QStringLiteral("INSERT INTO Plot (plotcode) VALUES (?)"));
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
