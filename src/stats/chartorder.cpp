/*
 * Copies a table's rows and stable-sorts the copy into drawing order, so the caller's vector keeps
 * its own order and rows with equal keys keep their places.
 */
#include "stats/chartorder.h"

#include <algorithm>

namespace inkhaven::stats {

std::vector<ScheduleRow> scheduleChartOrder(const std::vector<ScheduleRow>& rows) {
    std::vector<ScheduleRow> ordered = rows;
    // A null date is invalid and orders before every valid one.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ScheduleRow& a, const ScheduleRow& b) {
        // Rows that differ in validity are decided on that alone; for example, a null start sorts
        // before any valid start.
        if (a.start.isValid() != b.start.isValid())
            return !a.start.isValid();
        return a.start < b.start;
    });
    return ordered;
}

std::vector<CountRow> countChartOrder(const std::vector<CountRow>& rows) {
    std::vector<CountRow> ordered = rows;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CountRow& a, const CountRow& b) { return a.count < b.count; });
    return ordered;
}

} // namespace inkhaven::stats
