#pragma once

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace inkhaven::store {

// The date-time a column that was never written reads as: 30 December 1899, midnight.
QDateTime zeroDateTime();
// Stored form: ISO-8601 "YYYY-MM-DD HH:MM:SS".
QString storageText(const QDateTime& value);
// Reads a stored value; null, empty or unreadable text gives zeroDateTime().
QDateTime fromStorage(const QVariant& stored);
// Reads the stored form "YYYY-MM-DD HH:MM:SS" (or the date alone) straight from its digits,
// without a time zone; false for any other text.
bool readStoredDateTime(QStringView text, QDate& date, QTime& time);

// The system's date separator, taken from its short date format.
QString dateSeparator();
// "dd/MM/yyyy" with the system's date separator in place of the slashes.
QString shortDateFormat();
// The system's long time format without a time-zone part.
QString longTimeFormat();
// Date as "dd/MM/yyyy", then a blank and the long time unless the time of day is midnight.
QString dateTimeText(const QDateTime& value);

// The same date-time text for many values: the running locale's formats are worked out once,
// and the texts of the times of day already met are kept.
class DateTimeTextFormat {
public:
    DateTimeTextFormat();
    QString text(QDate date, QTime time) const;
    QString text(const QDateTime& value) const { return text(value.date(), value.time()); }
    // A stored value as written, without a time zone (so a time inside a daylight-saving gap
    // is shown as stored); a null or empty value gives the empty text.
    QString storedText(const QVariant& stored) const;

private:
    QLocale system_;
    QString dateFormat_;
    QString separator_;
    QString timeFormat_;
    mutable QHash<int, QString> times_;
};
// Absolute difference in whole days, the fraction cut off.
qint64 wholeDaysBetween(const QDateTime& a, const QDateTime& b);

} // namespace inkhaven::store
