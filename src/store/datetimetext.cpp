/*
 * Converts date-times between their stored text and display text shaped by the system locale.
 * fromStorage reads loosely and falls back to zeroDateTime(), while readStoredDateTime accepts
 * only the exact stored form, read digit by digit. DateTimeTextFormat works out the locale's
 * formats once, caches time-of-day texts, and writes in-range dates by hand; dateTimeText builds a
 * new formatter on each call.
 */
#include "store/datetimetext.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace inkhaven::store {

QDateTime zeroDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QString storageText(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Tries the stored form, then ISO 8601, then a bare date at midnight; null, blank or still
// unreadable text, such as "tomorrow", gives zeroDateTime().
QDateTime fromStorage(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull())
        return zeroDateTime();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime();
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return zeroDateTime();
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            parsed = QDateTime(date, QTime(0, 0));
    }
    return parsed.isValid() ? parsed : zeroDateTime();
}

QString dateSeparator() {
    // The first non-letter of the short format is the separator: "d.M.yy" gives ".", while "d MMM
    // yyyy", whose first non-letter is a blank, keeps the slash.
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Some locales write dates with blanks or words between the parts; those have no separator
    // that "dd/MM/yyyy" could use, so the slash stays.
    for (const QChar c : format)
        if (!c.isLetter())
            return (c.isSpace() || c == QLatin1Char(',')) ? QStringLiteral("/") : QString(c);
    return QStringLiteral("/");
}

QString shortDateFormat() {
    const QString separator = dateSeparator();
    return QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy");
}

QString longTimeFormat() {
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Drops time-zone parts written with t, along with blanks before them, so "HH:mm:ss t" becomes
    // "HH:mm:ss"; an empty result falls back to HH:mm:ss.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    format = format.trimmed();
    return format.isEmpty() ? QStringLiteral("HH:mm:ss") : format;
}

QString dateTimeText(const QDateTime& value) { return DateTimeTextFormat().text(value); }

DateTimeTextFormat::DateTimeTextFormat()
    : system_(QLocale::system()), dateFormat_(shortDateFormat()), separator_(dateSeparator()),
      timeFormat_(longTimeFormat()) {}

QString DateTimeTextFormat::text(QDate date, QTime time) const {
    const QString* timeText = nullptr;
    // Midnight counts as no time of day, so the date is written alone; other times are cached by
    // milliseconds since midnight, so equal times reuse one text.
    if (time != QTime(0, 0)) {
        const int key = time.msecsSinceStartOfDay();
        auto found = times_.constFind(key);
        if (found == times_.constEnd())
            found = times_.insert(key, system_.toString(time, timeFormat_));
        timeText = &*found;
    }
    const int year = date.year();
    // Invalid dates and years outside four digits go through the C locale with the same format,
    // because the path below writes exactly four year digits.
    if (!date.isValid() || year < 1000 || year > 9999) {
        QString text = QLocale::c().toString(date, dateFormat_);
        if (timeText)
            text += QLatin1Char(' ') + *timeText;
        return text;
    }
    // "dd/MM/yyyy" written digit by digit into one string: formatting through the locale parses
    // the format anew for every value, which dominated a long report.
    QString text(8 + 2 * separator_.size() + (timeText ? 1 + timeText->size() : 0), Qt::Uninitialized);
    QChar* out = text.data();
    // Fills count characters from right to left, so digits(7, 2) writes "07".
    const auto digits = [&out](int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += count;
    };
    const auto append = [&out](const QString& part) {
        std::copy(part.cbegin(), part.cend(), out);
        out += part.size();
    };
    digits(date.day(), 2);
    append(separator_);
    digits(date.month(), 2);
    append(separator_);
    digits(year, 4);
    if (timeText) {
        *out++ = QLatin1Char(' ');
        append(*timeText);
    }
    return text;
}

bool readStoredDateTime(QStringView text, QDate& date, QTime& time) {
    // Only the two stored lengths pass: 10 for the date alone and 19 with the time, where position
    // 10 may be a blank or a T.
    if (text.size() != 19 && text.size() != 10)
        return false;
    const auto number = [&text](qsizetype from, qsizetype length, int& out) {
        out = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (text[4] != u'-' || text[7] != u'-' || !number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day))
        return false;
    if (text.size() == 19 && ((text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':' ||
                              !number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second)))
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    // Digits alone do not prove a real date or time: month 13 or hour 25 fail here.
    return date.isValid() && time.isValid();
}

QString DateTimeTextFormat::storedText(const QVariant& stored) const {
    // A null value gives empty text, not the zero date-time that fromStorage would give.
    if (stored.isNull())
        return QString();
    if (stored.typeId() == QMetaType::QString) {
        const QString value = stored.toString();
        if (value.trimmed().isEmpty())
            return QString();
        QDate date;
        QTime time;
        if (readStoredDateTime(value, date, time))
            return text(date, time);
    }
    return text(fromStorage(stored));
}

qint64 wholeDaysBetween(const QDateTime& a, const QDateTime& b) {
    // secsTo counts elapsed seconds, so two values 47 hours apart give 1.
    const qint64 seconds = qAbs(a.secsTo(b));
    return seconds / 86400;
}

} // namespace inkhaven::store
