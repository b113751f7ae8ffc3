#include "book/progress.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace inkhaven::book;

namespace {

QDateTime utc(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace

// The word-count figures for each case of target and current.
TEST(WordProgress, WordsLeftAndBar) {
    struct Case {
        qint64 target, current;
        QString text;
        int bar;
    };
    const Case cases[] = {
        {900, 123, QStringLiteral("777 words left"), 13},
        {400, 600, QStringLiteral("-200 words left"), 100}, // over the target: held at 100
        {3, 2, QStringLiteral("1 words left"), 66},         // cut, not rounded
        {100, 29, QStringLiteral("71 words left"), 29},     // 29 / 100 * 100 in floating point is 28.999...
        {100, -50, QStringLiteral("150 words left"), 0},    // below 0: held at 0
        {0, 500, wordsLeftCaption(), 0},                    // no target: nothing to count down to
        {-3, 10, wordsLeftCaption(), 0},
        {2147483647, 2147483647, QStringLiteral("0 words left"), 100}, // no overflow at the column's limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " / " << c.current);
        const WordProgress progress = wordProgress(c.target, c.current);
        EXPECT_EQ(progress.wordsLeftText, c.text);
        EXPECT_EQ(progress.bar, c.bar);
    }
}

TEST(ScheduleProgress, OnSelection) {
    struct Case {
        const char* name;
        QDateTime start, end, now;
        ScheduleProgress expected;
    };
    const Case cases[] = {
        // 20 days and 7 hours left are 20 whole days; 10 of 30 days used.
        {"running", utc(6, 1, 19), utc(7, 1, 19), utc(6, 11, 12), {"30 days", "20 days left", 33, false}},
        {"ended yesterday", utc(6, 1, 0), utc(6, 20, 9), utc(6, 21, 10), {"19 days", "1 days late", 100, true}},
        {"ends this evening", utc(6, 1, 19), utc(6, 21, 19), utc(6, 21, 18), {"20 days", "0 days left", 100, false}},
        // Before the start more days are left than the project has: the bar stays at 0.
        {"not begun", utc(6, 10, 0), utc(6, 20, 0), utc(6, 1, 0), {"10 days", "19 days left", 0, false}},
        // An end before the start still counts the days between them.
        {"end before start", utc(6, 30, 0), utc(6, 10, 0), utc(6, 5, 0), {"20 days", "5 days left", 75, false}},
        // No whole day: the captions, not the previous book's figures.
        {"no whole day", utc(6, 10, 8), utc(6, 11, 7), utc(6, 1, 0), {"", "Days Left", 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scheduleOnSelection(c.start, c.end, c.now), c.expected);
    }
}

TEST(ScheduleProgress, OnEndChange) {
    // As on selection while the project has whole days.
    EXPECT_EQ(scheduleOnEndChange(utc(6, 1, 19), utc(7, 1, 19), utc(6, 11, 12)),
              (ScheduleProgress{"30 days", "20 days left", 33, false}));
    // A project of no whole day shows its length and what is left; the bar has nothing to measure.
    EXPECT_EQ(scheduleOnEndChange(utc(6, 10, 8), utc(6, 10, 8), utc(6, 1, 0)),
              (ScheduleProgress{"0 days", "9 days left", 0, false}));
    EXPECT_EQ(scheduleOnEndChange(utc(6, 10, 8), utc(6, 10, 8), utc(6, 12, 9)),
              (ScheduleProgress{"0 days", "2 days late", 100, true}));
}

TEST(WholeNumber, ReadsWhatTheEditShows) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        QLocale locale;
        QString text;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {english, QStringLiteral("1,234"), 1234},
        {english, QStringLiteral("  12,345,678 "), 12345678},
        {english, QString(), 0}, // an empty edit counts as 0
        {english, QStringLiteral("-5"), -5},
        {english, QStringLiteral("2,147,483,647"), 2147483647},
        {english, QStringLiteral("2,147,483,648"), std::nullopt}, // more than the column holds
        {english, QStringLiteral("12a"), std::nullopt},
        {english, QStringLiteral("1.5"), std::nullopt},
        {german, QStringLiteral("1.234"), 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(parseWholeNumber(c.text, c.locale), c.value);
    }
}

TEST(WholeNumber, ShownWithThousandsSeparators) {
    EXPECT_EQ(formatWholeNumber(2000, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("2,000"));
    EXPECT_EQ(formatWholeNumber(1234567, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("1.234.567"));
    // The C locale leaves the separators out unless asked.
    EXPECT_EQ(formatWholeNumber(2000, QLocale::c()), QStringLiteral("2,000"));
    EXPECT_EQ(parseWholeNumber(formatWholeNumber(-7654321, QLocale::system()), QLocale::system()), -7654321);
}
