/*
 * Tests the rotating copies of a working database. Each make() copies the file into a backups
 * folder beside it, named from the fixed clock's minute. list() returns those copies newest first,
 * and only the newest Backups::kept copies stay. The test moves the clock between calls, so file
 * names and the once-a-day rule follow from the times it sets. Errors come back as text, which is
 * empty on success.
 */
#include "store/backups.h"

#include "support/files.h"
#include "support/fixedclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven::store;

using inkhaven::testing::readBytes;
using inkhaven::testing::writeBytes;

namespace {

// Strips folders so that lists compare by file name alone.
QStringList names(const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths)
        result << QFileInfo(path).fileName();
    return result;
}

// A working database (any bytes will do) and a clock that the test moves.
class BackupsTest : public ::testing::Test {
protected:
    void SetUp() override { writeBytes(database(), "projects"); }
    QString database() const { return dir_.filePath(QStringLiteral("inkhavendata.mdb")); }
    QString inBackups(const QString& name) const { return dir_.filePath(QStringLiteral("backups/") + name); }

    QTemporaryDir dir_;
    inkhaven::testing::FixedClock clock_{QDateTime(QDate(2026, 12, 12), QTime(9, 30))};
    // Declared after dir_ because members are built in declaration order, so database() already
    // has its folder when this is built.
    Backups backups_{database()};
};

// Only the ten newest stay; files of other names in the folder are never touched.
TEST_F(BackupsTest, KeepsTheTenNewest) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("backups")));
    writeBytes(inBackups(QStringLiteral("notes.txt")), "mine");
    writeBytes(inBackups(QStringLiteral("inkhavendata-old.mdb")), "mine");
    // Twelve backups one minute apart, 09:30 to 09:41. With ten kept, 09:30 and 09:31 are removed.
    for (int i = 0; i < 12; ++i, clock_.advanceSeconds(60)) {
        const Backups::Made made = backups_.make();
        ASSERT_EQ(made.error, QString());
        // 8 bytes, the size of the "projects" database this copies.
        EXPECT_EQ(QFile(made.path).size(), 8);
    }
    const QStringList kept = names(backups_.list());
    ASSERT_EQ(kept.size(), Backups::kept);
    EXPECT_EQ(kept.first(), QStringLiteral("inkhavendata-2026-12-12-0941.mdb"));
    EXPECT_EQ(kept.last(), QStringLiteral("inkhavendata-2026-12-12-0932.mdb"));
    EXPECT_TRUE(QFile::exists(inBackups(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(QFile::exists(inBackups(QStringLiteral("inkhavendata-old.mdb"))));
}

TEST_F(BackupsTest, SecondBackupOfAMinuteIsNumbered) {
    backups_.make();
    backups_.make();
    backups_.make();
    // Three in the same minute: the first gets no number and the repeats get -2 and -3; the
    // highest number is listed first.
    EXPECT_EQ(names(backups_.list()), (QStringList{QStringLiteral("inkhavendata-2026-12-12-0930-3.mdb"),
                                                   QStringLiteral("inkhavendata-2026-12-12-0930-2.mdb"),
                                                   QStringLiteral("inkhavendata-2026-12-12-0930.mdb")}));
}

// The first start of a day makes one; later starts that day do not, the next day does.
TEST_F(BackupsTest, OneAtTheFirstStartOfEachDay) {
    EXPECT_TRUE(backups_.dueToday());
    EXPECT_EQ(backups_.makeIfDueToday(), QString());
    clock_.advanceSeconds(8 * 3600);
    EXPECT_FALSE(backups_.dueToday());
    // At 17:30 the same day nothing is due, so no file is made, no error is reported, and the list
    // still holds one.
    EXPECT_EQ(backups_.makeIfDueToday(), QString());
    EXPECT_EQ(backups_.list().size(), 1);
    clock_.set(QDateTime(QDate(2026, 12, 13), QTime(0, 5)));
    EXPECT_TRUE(backups_.dueToday());

    // Nothing to keep when there is no working database.
    EXPECT_FALSE(Backups(dir_.filePath(QStringLiteral("missing.mdb"))).dueToday());
}

TEST_F(BackupsTest, FailureIsReportedAndChangesNothing) {
    // A plain file where the backups folder belongs makes the copy fail without touching the
    // database.
    writeBytes(dir_.filePath(QStringLiteral("backups")), "a file where the folder would be");
    EXPECT_FALSE(backups_.makeIfDueToday().isEmpty());
    EXPECT_EQ(readBytes(database()), "projects");
}

} // namespace
