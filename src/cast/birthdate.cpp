#include "cast/birthdate.h"

namespace inkhaven::cast {

QDate earliestBirthDate() { return QDate(100, 1, 1); }
QDate latestBirthDate() { return QDate(9999, 12, 31); }

std::optional<QDate> precalculatedBirthDate(const QDate& today, int age) {
    if (!today.isValid())
        return std::nullopt;
    // Checked on day numbers first: QDate::addDays cannot be trusted with any count at all.
    const qint64 day = today.toJulianDay() - 365 * qint64(age);
    if (day < earliestBirthDate().toJulianDay() || day > latestBirthDate().toJulianDay())
        return std::nullopt;
    return QDate::fromJulianDay(day);
}

} // namespace inkhaven::cast
