#include "structure/timegreet.h"

namespace inkhaven::structure {

QString timegreet(const QTime& time) {
    // The thresholds are fractions of a day: 19:00 is still afternoon, 19:01 night, and
    // 23:59 falls past the last one.
    const double t = double(time.msecsSinceStartOfDay()) / 86400000.0;
    if (t < 0.5)
        return QStringLiteral("Morning");
    if (t < 0.7917)
        return QStringLiteral("Afternoon");
    if (t <= 0.9993)
        return QStringLiteral("Night");
    return QStringLiteral("???");
}

qint64 wholeDaysBetweenDates(const QDate& a, const QDate& b) { return qAbs(a.daysTo(b)); }

} // namespace inkhaven::structure
