#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace inkhaven::structure {

// The part-of-day word next to a time editor: "Morning", "Afternoon", "Night", or "???" for the
// last minute of the day.
QString timegreet(const QTime& time);
inline QString timegreet(const QDateTime& value) { return timegreet(value.time()); }

// Whole days between two calendar dates, ignoring the time of day (never negative).
qint64 wholeDaysBetweenDates(const QDate& a, const QDate& b);

// An event moment as its two editors show it: the date of one, the time of day of the other.
inline QDateTime eventMoment(const QDate& date, const QTime& time) { return QDateTime(date, time); }

} // namespace inkhaven::structure
