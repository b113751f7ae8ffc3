#include "store/datetimetext.h"

#include <QLocale>
#include <QRegularExpression>

namespace inkhaven::store {

QDateTime zeroDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QString storageText(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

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
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    format = format.trimmed();
    return format.isEmpty() ? QStringLiteral("HH:mm:ss") : format;
}

QString dateTimeText(const QDateTime& value) {
    QString text = QLocale::c().toString(value.date(), shortDateFormat());
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + QLocale::system().toString(value.time(), longTimeFormat());
    return text;
}

qint64 wholeDaysBetween(const QDateTime& a, const QDateTime& b) {
    const qint64 seconds = qAbs(a.secsTo(b));
    return seconds / 86400;
}

} // namespace inkhaven::store
