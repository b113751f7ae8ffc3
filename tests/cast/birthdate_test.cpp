#include "cast/birthdate.h"

#include <gtest/gtest.h>

#include <limits>

using inkhaven::cast::precalculatedBirthDate;

// 365 days per year of age, no leap days: the result drifts one day later per 29 February.
TEST(BirthDate, PrecalculatedFromAge) {
    struct Case {
        QDate today;
        int age;
        std::optional<QDate> expected;
    };
    const std::vector<Case> cases = {
        {QDate(2024, 5, 10), 30, QDate(1994, 5, 18)}, // 10950 days: eight leap days in between
        {QDate(2024, 5, 10), 0, QDate(2024, 5, 10)},
        {QDate(2023, 3, 1), 1, QDate(2022, 3, 1)},
        {QDate(2024, 3, 1), 1, QDate(2023, 3, 2)},
        {QDate(2024, 5, 10), -2, QDate(2026, 5, 10)},
        // The picker's range ends the calculation instead of a wrapped or invalid date.
        {QDate(2024, 5, 10), 1925, QDate(100, 8, 20)},
        {QDate(2024, 5, 10), 1926, std::nullopt},
        {QDate(2024, 5, 10), -7980, QDate(9999, 1, 22)},
        {QDate(2024, 5, 10), -7981, std::nullopt},
        {QDate(2024, 5, 10), std::numeric_limits<int>::max(), std::nullopt},
        {QDate(2024, 5, 10), std::numeric_limits<int>::min(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(precalculatedBirthDate(c.today, c.age), c.expected);
    }
}
