// Event and project dates, times of day and "Days" of chapters and scenes.
#include "structurewindow.h"

#include "store/datetimetext.h"

#include <QPushButton>

#include <gtest/gtest.h>

using inkhaven::testing::FixedClock;
using inkhaven::testing::lines;
using inkhaven::testing::StructureWindow;
using inkhaven::testing::typeOver;

namespace {
// Builds the column values for a fixture row: the event start and end always, and the project
// start and end only when given, so a null pointer leaves that column out of the map.
QVariantMap dates(const char* start, const char* end, const char* projectStart = nullptr,
                  const char* projectEnd = nullptr) {
    QVariantMap values{{QStringLiteral("datestart"), QString::fromLatin1(start)},
                       {QStringLiteral("dateend"), QString::fromLatin1(end)}};
    if (projectStart)
        values.insert(QStringLiteral("projectstart"), QString::fromLatin1(projectStart));
    if (projectEnd)
        values.insert(QStringLiteral("projectend"), QString::fromLatin1(projectEnd));
    return values;
}

// Reads one column of the row with the given code; the code is bound as a parameter, while the
// table and column names are put into the SQL text by arg.
QString stored(StructureWindow& w, const char* table, const char* column, const char* code) {
    return w.fixture()
        .value(QStringLiteral("SELECT %1 FROM %2 WHERE no = ?").arg(QLatin1String(column), QLatin1String(table)),
               {QString::fromLatin1(code)})
        .toString();
}
} // namespace

// From 23:00 to 01:00 the next day: the chapter counts calendar days, the scene whole days.
TEST(ChapterSceneDates, DaysOfAnEventAcrossMidnight) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    // The chapter and the scene get the same two hours across midnight, so their Days values can
    // be compared.
    w.fixture().chapter(book, QStringLiteral("Ch 1"), dates("2024-01-01 23:00:00", "2024-01-02 01:00:00"));
    w.fixture().scene(book, QStringLiteral("Sc 1"), dates("2024-01-01 23:00:00", "2024-01-02 01:00:00"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});
    // The chapter shows 1 because 23:00 and 01:00 fall on two calendar dates. The scene at SE3
    // shows 0 because two hours are less than one whole day.
    EXPECT_EQ(w.control<QSpinBox>("SE2")->value(), 1);
    // 23:00 is named Night, and the 01:00 end is named Morning.
    EXPECT_EQ(w.control<QLabel>("Label43")->text(), QStringLiteral("Night"));
    EXPECT_EQ(w.control<QLabel>("Label44")->text(), QStringLiteral("Morning"));
    w.clickNode({"Ch 1", "Sc 1"});
    EXPECT_EQ(w.control<QSpinBox>("SE3")->value(), 0);
    // The scene's date editor shows the start date, 1 January, while dtp8 shows the end time of
    // 01:00.
    EXPECT_EQ(w.control<QDateEdit>("dtp3")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.control<QTimeEdit>("dtp8")->time(), QTime(1, 0));
}

// The part-of-day word follows the author's change of a time editor.
TEST(ChapterSceneDates, TimeEditorsNameThePartOfDay) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().scene(book, QStringLiteral("Sc 1"), dates("2024-01-01 08:00:00", "2024-01-01 09:00:00"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1", "Sc 1"});
    const struct {
        QTime time;
        const char* word;
    } cases[] = {{QTime(11, 59), "Morning"}, {QTime(12, 0), "Afternoon"}, {QTime(19, 0), "Afternoon"},
                 {QTime(19, 1), "Night"},    {QTime(23, 58), "Night"},    {QTime(23, 59), "???"}};
    for (const auto& c : cases) {
        // changeTime acts as the author's change, which is what makes the part-of-day label
        // follow.
        w.changeTime(w.control<QTimeEdit>("dtp4"), c.time);
        EXPECT_EQ(w.control<QLabel>("Label53")->text(), QString::fromLatin1(c.word)) << c.word;
    }
    // Saving keeps the date and takes the time of day that the time editor shows.
    w.changeDate(w.control<QDateEdit>("dtp3"), QDate(2024, 5, 6));
    w.click(QStringLiteral("ToolButton45"));
    // The stored start joins the new date, 6 May, with 23:59, the time left in the time editor by
    // the last case.
    EXPECT_EQ(stored(w, "sectionx", "datestart", "Sc 1"), QStringLiteral("2024-05-06 23:59:00"));
}

// "Get Last" copies the project end of the chapter shown before the one shown last.
TEST(ChapterSceneDates, GetLastCopiesTheProjectEndOfTheChapterShownBefore) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(
        book, QStringLiteral("Ch A"),
        dates("2024-01-01 00:00:00", "2024-01-01 00:00:00", "2024-03-01 00:00:00", "2024-03-10 00:00:00"));
    w.fixture().chapter(
        book, QStringLiteral("Ch B"),
        dates("2024-01-01 00:00:00", "2024-01-01 00:00:00", "2024-04-01 00:00:00", "2024-04-20 00:00:00"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch A", "Ch B"}));
    w.startOn(book);
    w.clickNode({"Ch A"});
    w.click(QStringLiteral("Button17"));
    // With only one chapter shown so far there is no earlier chapter to copy from, and the start
    // editor shows 30 December 1899.
    EXPECT_EQ(w.control<QDateEdit>("dtp11")->date(), QDate(1899, 12, 30)) << "one chapter shown so far";

    // Showing A and then B makes A the chapter shown before the one shown last.
    w.clickNode({"Ch A"});
    w.clickNode({"Ch B"});
    w.click(QStringLiteral("Button17"));
    EXPECT_EQ(w.control<QDateEdit>("dtp11")->date(), QDate(2024, 3, 10));
    // The project start takes A's end of 10 March. The end follows one day later, on 11 March, so
    // Days is 1 and Save becomes enabled.
    EXPECT_EQ(w.control<QDateEdit>("dtp12")->date(), QDate(2024, 3, 11));
    EXPECT_EQ(w.control<QSpinBox>("SE1")->value(), 1);
    EXPECT_TRUE(w.enabled("ToolButton39"));
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_EQ(stored(w, "chapter", "projectstart", "Ch B"), QStringLiteral("2024-03-10 00:00:00"));

    // A new chapter started while B is shown gets A's end as well.
    w.click(QStringLiteral("ToolButton36"));
    // The chapter shown before is still A, so the new chapter also gets 10 March.
    w.click(QStringLiteral("Button17"));
    EXPECT_EQ(w.control<QDateEdit>("dtp11")->date(), QDate(2024, 3, 10));
}

TEST(ChapterSceneDates, ChangesByTheAuthorMoveTheEndsButNotChangesByTheProgram) {
    // The fixed clock pins "now" to 1 June 2024 at 10:00, which makes the dates of the new chapter
    // at the end of the test predictable.
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(
        book, QStringLiteral("Ch 1"),
        dates("2024-01-01 20:00:00", "2024-01-05 21:00:00", "2024-03-01 00:00:00", "2024-03-11 00:00:00"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});
    auto* days = w.control<QSpinBox>("SE1");
    // Days is the span from 1 March to 11 March, 10 days.
    EXPECT_EQ(days->value(), 10) << "showing a chapter sets Days without moving an end";
    EXPECT_EQ(w.control<QDateEdit>("dtp12")->date(), QDate(2024, 3, 11));

    // Project start 1 March and Days 10: the start moved to 5 March puts the end on 15 March.
    w.changeDate(w.control<QDateEdit>("dtp11"), QDate(2024, 3, 5));
    EXPECT_EQ(w.control<QDateEdit>("dtp12")->date(), QDate(2024, 3, 15));
    EXPECT_EQ(days->value(), 1);
    // Moving the end to 25 March makes Days 20, the span from the new start of 5 March.
    w.changeDate(w.control<QDateEdit>("dtp12"), QDate(2024, 3, 25));
    EXPECT_EQ(days->value(), 20);

    // The event start moves the end to the day after; the times of day stay.
    w.changeDate(w.control<QDateEdit>("dtp9"), QDate(2024, 2, 1));
    // The event end moves to the day after the new start of 1 February.
    EXPECT_EQ(w.control<QDateEdit>("dtp10")->date(), QDate(2024, 2, 2));
    // Entering SE2 before setting it makes the value count as the author's typing; Button25 then
    // puts the end 3 days before the start, so 1 February minus 3 gives 29 January.
    w.enter(w.control<QSpinBox>("SE2"));
    w.control<QSpinBox>("SE2")->setValue(-3);
    w.click(QStringLiteral("Button25"));
    EXPECT_EQ(w.control<QDateEdit>("dtp10")->date(), QDate(2024, 1, 29));
    w.click(QStringLiteral("ToolButton39"));
    // The stored event times keep the 20:00 and 21:00 of the original row, and only the dates
    // change.
    EXPECT_EQ(stored(w, "chapter", "datestart", "Ch 1"), QStringLiteral("2024-02-01 20:00:00"));
    EXPECT_EQ(stored(w, "chapter", "dateend", "Ch 1"), QStringLiteral("2024-01-29 21:00:00"));
    EXPECT_EQ(stored(w, "chapter", "projectstart", "Ch 1"), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(stored(w, "chapter", "projectend", "Ch 1"), QStringLiteral("2024-03-25 00:00:00"));

    // A new chapter starts today, with the times of day the time editors show.
    w.click(QStringLiteral("ToolButton36"));
    // A new chapter starts with Days of 1 for both the project and the event.
    EXPECT_EQ(days->value(), 1);
    EXPECT_EQ(w.control<QSpinBox>("SE2")->value(), 1);
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 2"));
    w.click(QStringLiteral("ToolButton39"));
    // The event start is today's date from the fixed clock, with the time of day the time editor
    // shows; the project end is stored at midnight.
    EXPECT_EQ(stored(w, "chapter", "datestart", "Ch 2"), QStringLiteral("2024-06-01 20:00:00"));
    EXPECT_EQ(stored(w, "chapter", "projectend", "Ch 2"), QStringLiteral("2024-06-01 00:00:00"));
}

TEST(ChapterSceneDates, SceneSetMovesTheEndByDays) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().scene(book, QStringLiteral("Sc 1"), dates("2024-01-10 08:00:00", "2024-01-10 09:00:00"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1", "Sc 1"});
    w.enter(w.control<QSpinBox>("SE3"));
    w.control<QSpinBox>("SE3")->setValue(3);
    w.click(QStringLiteral("Button24"));
    // Button24 puts the scene's end SE3 days after its start, so 10 January plus 3 gives 13
    // January, and Save becomes enabled.
    EXPECT_EQ(w.control<QDateEdit>("dtp7")->date(), QDate(2024, 1, 13));
    EXPECT_TRUE(w.enabled("ToolButton45"));
    w.click(QStringLiteral("ToolButton45"));
    // The stored end keeps its 09:00 time of day.
    EXPECT_EQ(stored(w, "sectionx", "dateend", "Sc 1"), QStringLiteral("2024-01-13 09:00:00"));
}
