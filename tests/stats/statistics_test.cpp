#include "stats/bookstatistics.h"
#include "stats/statistics.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace stats = inkhaven::stats;
namespace store = inkhaven::store;
namespace support = inkhaven::testing;
using stats::CountRow;
using stats::ScheduleRow;

namespace {

class Statistics : public ::testing::Test {
protected:
    std::vector<ScheduleRow> schedule() {
        std::vector<ScheduleRow> rows;
        EXPECT_EQ(stats::chaptermemset(db.database(), book, rows), QString());
        return rows;
    }
    std::vector<CountRow> characters() {
        std::vector<CountRow> rows;
        EXPECT_EQ(stats::charrecount(db.database(), book, rows), QString());
        return rows;
    }
    std::vector<CountRow> plots() {
        std::vector<CountRow> rows;
        EXPECT_EQ(stats::plotrecount(db.database(), book, rows), QString());
        return rows;
    }

    support::TempProgramFolder folder;
    support::Fixture db{folder.databasePath()};
    qint64 book = db.book(QStringLiteral("Book"));
    qint64 otherBook = db.book(QStringLiteral("Other"));
};

} // namespace

// A cut must never leave half a character behind: an emoji is two UTF-16 units, a letter with a
// combining accent two code points, a flag two emoji-like code points; each is one character.
TEST(TableText, CutsToTwentyWholeCharacters) {
    const QString nineteen(19, u'a');
    const QString emoji = QStringLiteral("\U0001F600");
    const QString accented = QStringLiteral("e\u0301");
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QString(20, u'x'), QString(20, u'x')},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {nineteen + emoji + QStringLiteral("b"), nineteen + emoji},
        {nineteen + accented + QStringLiteral("b"), nineteen + accented},
        {nineteen + flag + flag, nineteen + flag},
        {QString(10, u' ') + emoji.repeated(15), QString(10, u' ') + emoji.repeated(10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::tableText(c.text), c.expected) << c.text.toStdString();
}

// The schedule sorts as text without regard to case (1, 10, 2; "a" before "B"), cuts codes to
// 20 characters, keeps dates without their time and leaves a missing date empty.
TEST_F(Statistics, ScheduleIsSortedAsTextWithDatesOnly) {
    db.chapter(book, QStringLiteral("2"),
               {{QStringLiteral("projectstart"), QStringLiteral("2025-03-05 14:30:00")},
                {QStringLiteral("projectend"), QStringLiteral("2025-03-09 00:00:00")}});
    db.chapter(book, QStringLiteral("10"));
    db.chapter(book, QStringLiteral("B"));
    db.chapter(book, QStringLiteral("1"));
    db.chapter(book, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    db.chapter(book, QStringLiteral("a"), {{QStringLiteral("projectstart"), QStringLiteral("2024-12-31 23:59:59")}});
    db.chapter(otherBook, QStringLiteral("0"));
    const std::vector<ScheduleRow> expected = {
        {QStringLiteral("1"), {}, {}},
        {QStringLiteral("10"), {}, {}},
        {QStringLiteral("2"), QDate(2025, 3, 5), QDate(2025, 3, 9)},
        {QStringLiteral("a"), QDate(2024, 12, 31), {}},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), {}, {}},
        {QStringLiteral("B"), {}, {}},
    };
    EXPECT_EQ(schedule(), expected);
}

// Counts follow the exact nick name: letter case counts, a name twice in a scene counts twice,
// a removed cast row no longer counts, a renamed character keeps nothing of its old name, and
// another book's rows never count.
TEST_F(Statistics, CharacterAppearancesFollowTheExactNickname) {
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxy");
    db.character(book, QStringLiteral("Ann"));
    const qint64 bob = db.character(book, QStringLiteral("Bob"));
    db.character(book, longName);
    db.character(book, QStringLiteral("Nobody"));
    const qint64 s1 = db.scene(book, QStringLiteral("S1"));
    const qint64 s2 = db.scene(book, QStringLiteral("S2"));
    const qint64 s3 = db.scene(book, QStringLiteral("S3"));
    db.cast(book, s1, QStringLiteral("Ann"));
    const qint64 annInS2 = db.cast(book, s2, QStringLiteral("Ann"));
    db.cast(book, s3, QStringLiteral("Ann"));
    db.cast(book, s1, QStringLiteral("ann"));
    db.cast(book, s2, QStringLiteral("Bob"));
    db.cast(book, s2, QStringLiteral("Bob"));
    db.cast(book, s3, longName);
    db.cast(otherBook, db.scene(otherBook, QStringLiteral("S1")), QStringLiteral("Ann"));

    const QString cut = QStringLiteral("Abcdefghijklmnopqrst");
    EXPECT_EQ(characters(),
              (std::vector<CountRow>{
                  {QStringLiteral("Ann"), 3}, {QStringLiteral("Bob"), 2}, {cut, 1}, {QStringLiteral("Nobody"), 0}}));

    db.value(QStringLiteral("DELETE FROM section_char WHERE rowid = ?"), {annInS2});
    db.value(QStringLiteral("UPDATE chars SET nickname = 'Robert' WHERE rowid = ?"), {bob});
    EXPECT_EQ(characters(),
              (std::vector<CountRow>{
                  {QStringLiteral("Ann"), 2}, {QStringLiteral("Robert"), 0}, {cut, 1}, {QStringLiteral("Nobody"), 0}}));
}

// A scene counts only for the code it carries: a sub plot's scene raises the sub plot, not its
// parent, and a code in another letter case counts for neither.
TEST_F(Statistics, PlotAppearancesCountOnlyTheSceneCode) {
    db.plot(book, QStringLiteral("P1"));
    db.plot(book, QStringLiteral("S1"));
    db.plot(book, QStringLiteral("P2"));
    db.setTree(book, QStringLiteral("treeplot"), QStringLiteral("P1\r\n\tS1\r\nP2\r\n"));
    for (const char* code : {"S1", "S1", "P1", "p1", "No plot"})
        db.scene(book, QStringLiteral("S"), {{QStringLiteral("plotcode"), QString::fromUtf8(code)}});
    db.scene(otherBook, QStringLiteral("S"), {{QStringLiteral("plotcode"), QStringLiteral("P2")}});
    EXPECT_EQ(plots(),
              (std::vector<CountRow>{{QStringLiteral("P1"), 1}, {QStringLiteral("S1"), 2}, {QStringLiteral("P2"), 0}}));
}

// The page's statistics follow the workspace's current book, say when a table changed, and
// show nothing for a book without records or when there is no book at all.
TEST(BookStatistics, FollowsTheCurrentBook) {
    support::TempProgramFolder folder;
    qint64 second = 0;
    {
        support::Fixture db(folder.databasePath());
        const qint64 first = db.book(QStringLiteral("First"));
        second = db.book(QStringLiteral("Second"));
        db.character(first, QStringLiteral("Ann"));
        db.chapter(second, QStringLiteral("Ch 1"));
        db.plot(second, QStringLiteral("P1"));
        db.cast(second, db.scene(second, QStringLiteral("S1"), {{QStringLiteral("plotcode"), QStringLiteral("P1")}}),
                QStringLiteral("Bob"));
        db.character(second, QStringLiteral("Bob"));
    }
    store::Workspace workspace;
    stats::BookStatistics statistics(workspace);
    int changes = 0;
    for (auto signal : {&stats::BookStatistics::scheduleChanged, &stats::BookStatistics::charactersChanged,
                        &stats::BookStatistics::plotsChanged})
        QObject::connect(&statistics, signal, &statistics, [&changes] { ++changes; });

    EXPECT_TRUE(statistics.rebuildAll()); // closed workspace: no book
    EXPECT_TRUE(statistics.characters().empty());
    EXPECT_EQ(changes, 3);

    workspace.setProgramFolder(folder.path());
    ASSERT_TRUE(workspace.open()) << workspace.lastError().toStdString();
    ASSERT_TRUE(statistics.rebuildAll());
    EXPECT_EQ(statistics.characters(), (std::vector<CountRow>{{QStringLiteral("Ann"), 0}}));
    EXPECT_TRUE(statistics.schedule().empty());
    EXPECT_TRUE(statistics.plots().empty());

    ASSERT_TRUE(workspace.book().next());
    ASSERT_EQ(workspace.book().value(QStringLiteral("idx")).toLongLong(), second);
    ASSERT_TRUE(statistics.rebuildAll());
    EXPECT_EQ(statistics.schedule(), (std::vector<ScheduleRow>{{QStringLiteral("Ch 1"), {}, {}}}));
    EXPECT_EQ(statistics.characters(), (std::vector<CountRow>{{QStringLiteral("Bob"), 1}}));
    EXPECT_EQ(statistics.plots(), (std::vector<CountRow>{{QStringLiteral("P1"), 1}}));
    EXPECT_EQ(changes, 9);
}
