#pragma once

#include "stats/statistics.h"

#include <vector>

namespace inkhaven::stats {

// The order in which the charts draw their tables' rows; the tables keep their own order.

// The schedule's bars by start date, earliest first; rows with the same start keep the table's
// order, and a chapter without a start date comes first.
std::vector<ScheduleRow> scheduleChartOrder(const std::vector<ScheduleRow>& rows);
// The bars of a count chart by count, smallest first; equal counts keep the table's order.
std::vector<CountRow> countChartOrder(const std::vector<CountRow>& rows);

} // namespace inkhaven::stats
