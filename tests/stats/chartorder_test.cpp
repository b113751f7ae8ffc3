/*
 * Checks the two orderings the charts apply to their rows before drawing. Each returns a new
 * vector, and the test's input rows keep their order.
 */
#include "stats/chartorder.h"

#include <gtest/gtest.h>

using namespace inkhaven::stats;

// The charts order bars for reading without reordering their tables: ties must keep the table's
// order, or equal bars would jump about between showings.
TEST(ChartOrder, SortsStablyForDrawing) {
    // Trace: "2" has no start, so it comes first. "10" and "3" both start March 1 and keep their
    // stored order. "1" starts March 9 and comes last. End dates do not decide ties: "10" ends
    // later than "3" yet stays ahead.
    const QDate march1(2025, 3, 1), march9(2025, 3, 9);
    const std::vector<ScheduleRow> schedule = {{QStringLiteral("1"), march9, march9},
                                               {QStringLiteral("10"), march1, march9},
                                               {QStringLiteral("2"), QDate(), march1},
                                               {QStringLiteral("3"), march1, march1}};
    const std::vector<ScheduleRow> bySchedule = scheduleChartOrder(schedule);
    QStringList chapters;
    for (const ScheduleRow& row : bySchedule)
        chapters << row.chapter;
    EXPECT_EQ(chapters, (QStringList{"2", "10", "3", "1"})) << "no start first, then by start, ties as stored";

    // Counts go from smallest to largest; Ann and Cy tie at 3 and keep their stored order.
    const std::vector<CountRow> counts = {
        {QStringLiteral("Ann"), 3}, {QStringLiteral("Bob"), 0}, {QStringLiteral("Cy"), 3}, {QStringLiteral("Di"), 1}};
    const std::vector<CountRow> expected = {
        {QStringLiteral("Bob"), 0}, {QStringLiteral("Di"), 1}, {QStringLiteral("Ann"), 3}, {QStringLiteral("Cy"), 3}};
    EXPECT_EQ(countChartOrder(counts), expected);
    // An empty input gives an empty result.
    EXPECT_TRUE(countChartOrder({}).empty());
}
