/*
 * Runs the inkhaven executable's report and stats commands as a separate process against a
 * temporary program folder and checks the exit code, standard output and standard error. SetUp
 * builds a database of two books; the second has chapters, characters, a plot, a scene with its
 * cast, and stored plot and structure trees, with non-ASCII text in its names. The report test
 * compares the process output byte for byte with the report built in-process from the same stored
 * trees, while a workspace keeps the database open. The failure test runs one table of bad homes
 * and arguments through both commands.
 */
#include "stats/bookreport.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/process.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace stats = inkhaven::stats;
namespace store = inkhaven::store;
namespace support = inkhaven::testing;

namespace {

class BookCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture lives only during SetUp; the tests read the data through a workspace or the
        // child process.
        support::Fixture db(folder.databasePath());
        db.book(QStringLiteral("First"));
        // The tests address this book as --book 2 and reach the first book as book 1 when no
        // --book is given.
        second = db.book(QStringLiteral("Zoë's book"), {{QStringLiteral("synopsis"), QStringLiteral("Zoë\nsails")}});
        db.chapter(second, QStringLiteral("2"),
                   {{QStringLiteral("projectstart"), QStringLiteral("2025-03-05 14:30:00")}});
        db.chapter(second, QStringLiteral("10"),
                   {{QStringLiteral("projectend"), QStringLiteral("2025-04-01 00:00:00")}});
        // This code is longer than twenty characters, and stats prints it cut to its first twenty:
        // "Chapter code of twen".
        db.chapter(second, QStringLiteral("Chapter code of twenty-five"));
        db.character(second, QStringLiteral("Zoë \U0001F600"));
        db.character(second, QStringLiteral("Bob"));
        db.plot(second, QStringLiteral("P1"));
        const qint64 scene =
            db.scene(second, QStringLiteral("Sc 1"), {{QStringLiteral("plotcode"), QStringLiteral("P1")}});
        db.cast(second, scene, QStringLiteral("Zoë \U0001F600"));
        db.cast(second, scene, QStringLiteral("Bob"));
        // Bob is cast twice in one scene, so the report lists him twice and stats counts 2 for
        // him.
        db.cast(second, scene, QStringLiteral("Bob"));
        db.setTree(second, QStringLiteral("treeplot"), QStringLiteral("P1\r\n"));
        // Chapter 2 holds scene Sc 1 and chapter 10 has no scenes.
        db.setTree(second, QStringLiteral("treeplotsection"), QStringLiteral("2\r\n\tSc 1\r\n10\r\n"));
    }

    support::TempProgramFolder folder;
    qint64 second = 0;
};

} // namespace

// The report on standard output is byte for byte what the window makes of the stored trees, in
// UTF-8 with CR LF, also while the window holds the database open.
TEST_F(BookCommands, ReportPrintsTheWindowsReport) {
    store::Workspace window;
    window.setProgramFolder(folder.path());
    ASSERT_TRUE(window.open()) << window.lastError().toStdString();
    const stats::StoredTrees trees = stats::readStoredTrees(window.database(), second);
    // Built in-process from the same database and trees that the child process reads, so any
    // difference comes from the command path.
    const stats::BookReport expected = stats::createbookreport(window.database(), second, trees.plots, trees.structure);
    ASSERT_TRUE(expected.ok());
    // Checks the expected text itself before comparing, so a report that left out the characters
    // could not pass unnoticed.
    ASSERT_TRUE(expected.text.contains(QStringLiteral("Characters: Zoë \U0001F600, Bob, Bob.\r\n")));

    const support::ProcessRun run =
        support::runInkhaven(folder.path(), {QStringLiteral("report"), QStringLiteral("--book"), QStringLiteral("2")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    // Standard output must equal the UTF-8 bytes of the report, so the CR LF endings and the emoji
    // must come through unchanged.
    EXPECT_EQ(run.out, expected.text.toUtf8());

    // With no --book the report covers book 1, the first book.
    const support::ProcessRun first = support::runInkhaven(folder.path(), {QStringLiteral("report")});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.out.contains("\r\nTitle: First\r\n"));
}

TEST_F(BookCommands, StatsPrintsTheThreeTables) {
    const support::ProcessRun run =
        support::runInkhaven(folder.path(), {QStringLiteral("stats"), QStringLiteral("--book=2")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Stats ends lines with LF alone, prints dates without the time, and leaves a tab-separated
    // field empty when a date is missing; the schedule rows come out with "10" before "2", in text
    // order.
    EXPECT_EQ(run.out.toStdString(), QStringLiteral("Book Schedule\n"
                                                    "10\t\t2025-04-01\n"
                                                    "2\t2025-03-05\t\n"
                                                    "Chapter code of twen\t\t\n"
                                                    "Character Sum\n"
                                                    "Zoë \U0001F600\t1\n"
                                                    "Bob\t2\n"
                                                    "Plot Sum\n"
                                                    "P1\t1\n")
                                         .toStdString());
}

// Scripts tell failures apart by exit code: 1 for a book or database that is not there (with a
// message naming it), 2 with the usage text for a malformed --book.
TEST_F(BookCommands, FailuresSayWhatIsWrong) {
    support::TempProgramFolder noBooks;
    support::TempProgramFolder noDatabase(support::TempProgramFolder::Database::None);
    // 99999999999 is a well-formed positive number, so it reaches the lookup and fails with exit
    // 1, while x, 0, -1, a missing or empty value and a bare positional argument are refused as
    // usage errors with exit 2.
    const struct {
        QString home;
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {folder.path(), {QStringLiteral("--book"), QStringLiteral("3")}, 1, QStringLiteral("no book 3")},
        {folder.path(), {QStringLiteral("--book=99999999999")}, 1, QStringLiteral("no book 99999999999")},
        {noBooks.path(), {}, 1, QStringLiteral("no book 1")},
        {noDatabase.path(), {}, 1, noDatabase.databasePath()},
        {folder.path(), {QStringLiteral("--book"), QStringLiteral("x")}, 2, QStringLiteral("usage: inkhaven")},
        {folder.path(), {QStringLiteral("--book"), QStringLiteral("0")}, 2, QStringLiteral("usage: inkhaven")},
        {folder.path(), {QStringLiteral("--book"), QStringLiteral("-1")}, 2, QStringLiteral("usage: inkhaven")},
        {folder.path(), {QStringLiteral("--book")}, 2, QStringLiteral("usage: inkhaven")},
        {folder.path(), {QStringLiteral("--book=")}, 2, QStringLiteral("usage: inkhaven")},
        {folder.path(), {QStringLiteral("2")}, 2, QStringLiteral("usage: inkhaven")},
    };
    // Both commands must treat every case alike, and on failure standard output must stay empty,
    // so only the message on standard error tells scripts what went wrong.
    for (const QString& command : {QStringLiteral("report"), QStringLiteral("stats")}) {
        for (const auto& c : cases) {
            const support::ProcessRun run = support::runInkhaven(c.home, QStringList{command} + c.arguments);
            const std::string what = (command + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString();
            EXPECT_EQ(run.exitCode, c.exitCode) << what;
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.message)) << what << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, QByteArray()) << what;
        }
    }
}
