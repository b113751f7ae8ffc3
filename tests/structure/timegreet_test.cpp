#include "structure/timegreet.h"

#include <gtest/gtest.h>

using inkhaven::structure::timegreet;
using inkhaven::structure::wholeDaysBetweenDates;

// The thresholds are fractions of a day, so the minute after 19:00 and the last minute of the
// day are where a rounding or an off-by-one shows.
TEST(Timegreet, PartOfDayAtTheThresholds) {
    const struct {
        QTime time;
        const char* word;
    } cases[] = {
        {QTime(0, 0), "Morning"},     {QTime(11, 59, 59), "Morning"}, {QTime(11, 59), "Morning"},
        {QTime(12, 0), "Afternoon"},  {QTime(19, 0), "Afternoon"},    {QTime(19, 0, 2), "Afternoon"},
        {QTime(19, 0, 3), "Night"},   {QTime(19, 1), "Night"},        {QTime(23, 58), "Night"},
        {QTime(23, 58, 59), "Night"}, {QTime(23, 59), "???"},         {QTime(23, 59, 59), "???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timegreet(c.time), QString::fromLatin1(c.word)) << c.time.toString().toStdString();
}

TEST(Timegreet, WholeDaysBetweenDatesIgnoresOrder) {
    EXPECT_EQ(wholeDaysBetweenDates(QDate(2024, 1, 1), QDate(2024, 1, 2)), 1);
    EXPECT_EQ(wholeDaysBetweenDates(QDate(2024, 3, 10), QDate(2024, 3, 1)), 9);
    EXPECT_EQ(wholeDaysBetweenDates(QDate(2024, 3, 1), QDate(2024, 3, 1)), 0);
}
