/*
 * Checks how DateTimeTextFormat writes a date and time, and how stored values are read back with
 * readStoredDateTime. The date is written digit by digit and must equal QLocale::c() with
 * shortDateFormat for years of three, four and five digits. A time is added after one space in the
 * system locale's long format. Stored text or QDateTime values show through dateTimeText, while
 * null, empty or blank ones show nothing. Malformed stored strings must be refused.
 */
#include "store/datetimetext.h"

#include <gtest/gtest.h>

using namespace inkhaven::store;

// The date written digit by digit must read as the locale writes "dd/MM/yyyy", for every year.
TEST(DateTimeText, DigitsMatchTheLocalesShortDate) {
    const DateTimeTextFormat format;
    // Years such as 999 and 10000 fall outside four digits, so the digit-by-digit path must pad
    // and widen as the locale does.
    for (const QDate date : {QDate(2025, 3, 5), QDate(1899, 12, 30), QDate(999, 1, 2), QDate(9999, 12, 31),
                             QDate(10000, 1, 1), QDate(1000, 10, 10)})
        EXPECT_EQ(format.text(date, QTime(0, 0)), QLocale::c().toString(date, shortDateFormat()))
            << date.toString(Qt::ISODate).toStdString();
    const QTime time(13, 14, 15);
    // The date part comes from the C locale and the time part from the system locale, so the two
    // are built separately and joined by one space.
    EXPECT_EQ(format.text(QDate(2025, 3, 5), time), QLocale::c().toString(QDate(2025, 3, 5), shortDateFormat()) +
                                                        QLatin1Char(' ') +
                                                        QLocale::system().toString(time, longTimeFormat()));
}

// A stored value is shown as stored; nothing stored shows as nothing, not as the zero date.
TEST(DateTimeText, StoredValues) {
    const DateTimeTextFormat format;
    const struct {
        QVariant stored;
        QString expected;
    } cases[] = {
        {QVariant(), QString()},
        {QString(), QString()},
        {QStringLiteral("  "), QString()},
        {QStringLiteral("2024-02-03 13:14:15"), dateTimeText(QDateTime(QDate(2024, 2, 3), QTime(13, 14, 15)))},
        {QStringLiteral("2024-02-03T13:14:15"), dateTimeText(QDateTime(QDate(2024, 2, 3), QTime(13, 14, 15)))},
        {QStringLiteral("2024-02-03"), dateTimeText(QDateTime(QDate(2024, 2, 3), QTime(0, 0)))},
        {QStringLiteral("1899-12-30 00:00:00"), dateTimeText(zeroDateTime())},
        {QDateTime(QDate(2024, 2, 3), QTime(8, 0)), dateTimeText(QDateTime(QDate(2024, 2, 3), QTime(8, 0)))},
    };
    // The streamed text names the failing case, because the table has no labels.
    for (const auto& c : cases)
        EXPECT_EQ(format.storedText(c.stored), c.expected) << c.stored.toString().toStdString();

    QDate date;
    QTime time;
    // These are refused for an impossible day, an impossible hour, the wrong separator, no
    // separators and one-digit time fields.
    for (const char* bad : {"2024-02-30 00:00:00", "2024-02-03 25:00:00", "2024/02/03", "20240203", "2024-02-03 1:2:3"})
        EXPECT_FALSE(readStoredDateTime(QString::fromLatin1(bad), date, time)) << bad;
}
