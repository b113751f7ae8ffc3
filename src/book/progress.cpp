/*
 * Works out the figures of the Project sub-page and reads and writes word counts as text. Word
 * progress and schedule progress both end in percentOf, which keeps the bar within 0..100. The
 * schedule texts come from one helper, fed with whole-day counts that each caller takes in its own
 * order. parseWholeNumber strips group separators and one sign, then reads the digits one by one;
 * formatWholeNumber forces grouping on.
 */
#include "book/progress.h"

#include "store/datetimetext.h"

#include <algorithm>

namespace inkhaven::book {

int percentOf(qint64 part, qint64 whole) {
    if (whole == 0)
        return 0;
    // Integer division cuts toward zero, which is the whole-number part.
    const qint64 percent = part * 100 / whole;
    // For example, 150 of 100 gives 150 and shows as 100, and a negative part shows as 0.
    return int(std::clamp<qint64>(percent, 0, 100));
}

WordProgress wordProgress(qint64 target, qint64 current) {
    if (target < 1)
        return {wordsLeftCaption(), 0};
    // Words left goes negative once the target is passed: a target of 100 and a current count of
    // 150 gives "-50 words left".
    return {QString::number(target - current) + QStringLiteral(" words left"), percentOf(current, target)};
}

namespace {
ScheduleProgress schedule(qint64 days, qint64 left, bool late) {
    ScheduleProgress result;
    result.daysText = QString::number(days) + QStringLiteral(" days");
    if (late) {
        result.daysLeftText = QString::number(left) + QStringLiteral(" days late");
        // A late project fills the bar whatever the day counts are.
        result.bar = 100;
        result.late = true;
    } else {
        result.daysLeftText = QString::number(left) + QStringLiteral(" days left");
        // The bar shows the share already elapsed: a project 10 days long with 4 left gives
        // percentOf(6, 10) = 60.
        result.bar = days == 0 ? 0 : percentOf(days - left, days);
    }
    return result;
}
} // namespace

ScheduleProgress scheduleOnSelection(const QDateTime& start, const QDateTime& end, const QDateTime& now) {
    const qint64 days = store::wholeDaysBetween(start, end);
    if (days == 0)
        return {QString(), daysLeftCaption(), 0, false};
    return schedule(days, store::wholeDaysBetween(now, end), now > end);
}

ScheduleProgress scheduleOnEndChange(const QDateTime& start, const QDateTime& end, const QDateTime& now) {
    // Here the end date comes first in both wholeDaysBetween calls, the reverse of the order used
    // by scheduleOnSelection.
    return schedule(store::wholeDaysBetween(end, start), store::wholeDaysBetween(end, now), now > end);
}

std::optional<qint64> parseWholeNumber(const QString& text, const QLocale& locale) {
    QString digits = text.trimmed();
    digits.remove(locale.groupSeparator());
    // Locales that group with a (narrow) no-break space also accept a plain blank there.
    if (locale.groupSeparator().trimmed().isEmpty())
        digits.remove(QLatin1Char(' '));
    if (digits.isEmpty())
        return 0;
    const bool negative = digits.startsWith(locale.negativeSign()) || digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, digits.startsWith(locale.negativeSign()) ? locale.negativeSign().size() : 1);
    // More than ten digits cannot fit a word count. Refusing them before the loop keeps value * 10
    // well inside qint64.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.digitValue();
        // Any character that is not a digit makes the whole text unreadable, including a second
        // sign or a decimal separator.
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative)
        value = -value;
    if (value > maxWordCount || value < minWordCount)
        return std::nullopt;
    return value;
}

QString formatWholeNumber(qint64 value, const QLocale& locale) {
    QLocale grouped = locale;
    // Grouping is forced on a copy, so the caller's locale keeps its own options.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value);
}

} // namespace inkhaven::book
