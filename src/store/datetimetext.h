#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace inkhaven::store {

// The date-time a column that was never written reads as: 30 December 1899, midnight.
QDateTime zeroDateTime();
// Stored form: ISO-8601 "YYYY-MM-DD HH:MM:SS".
QString storageText(const QDateTime& value);
// Reads a stored value; null, empty or unreadable text gives zeroDateTime().
QDateTime fromStorage(const QVariant& stored);

// The system's date separator, taken from its short date format.
QString dateSeparator();
// "dd/MM/yyyy" with the system's date separator in place of the slashes.
QString shortDateFormat();
// The system's long time format without a time-zone part.
QString longTimeFormat();
// Date as "dd/MM/yyyy", then a blank and the long time unless the time of day is midnight.
QString dateTimeText(const QDateTime& value);
// Absolute difference in whole days, the fraction cut off.
qint64 wholeDaysBetween(const QDateTime& a, const QDateTime& b);

} // namespace inkhaven::store
