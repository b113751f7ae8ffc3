/*
 * Checks that bookRecordText turns a BookRecordValues into labelled lines, each ended by CR LF,
 * with the synopsis last. The cases cover the exact order and labels of the lines, how dates are
 * shown, how the synopsis line breaks become CR LF, and that null QVariant columns leave only
 * their label.
 */
#include "book/booktext.h"

#include "store/datetimetext.h"

#include <gtest/gtest.h>

using namespace inkhaven::book;

namespace {

// Fills every column except the synopsis, which each test sets itself. Created falls at midnight
// so its line can show no time. The project dates are given as text rather than QDateTime, so both
// kinds of input are checked as dates.
BookRecordValues sample() {
    BookRecordValues v;
    v.type = QStringLiteral("Novel");
    v.title = QStringLiteral("The Long Road");
    v.subTitle = QStringLiteral("Part One");
    v.genre = QStringLiteral("Fantasy");
    v.author = QStringLiteral("A. Writer");
    v.created = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    v.revised = QDateTime(QDate(2024, 4, 6), QTime(14, 30, 15));
    v.projectStart = QStringLiteral("2024-03-01 00:00:00");
    v.projectEnd = QStringLiteral("2024-12-24 00:00:00");
    v.wordTarget = qint64(90000);
    v.wordCurrent = qint64(12345);
    v.fileLink = QStringLiteral("/home/writer/road.doc");
    return v;
}

// Builds the expected day, month, year text from the same separator the code uses, so the tests do
// not depend on which separator that is. For example, date(5, 3, 2024) gives "05", sep, "03", sep,
// "2024".
QString date(int day, int month, int year) {
    const QString s = inkhaven::store::dateSeparator();
    const auto twoDigits = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return twoDigits(day) + s + twoDigits(month) + s + QString::number(year);
}

} // namespace

// Every line in its place with its label, CR LF after each, integers in plain digits.
TEST(BookRecordText, LinesInOrder) {
    BookRecordValues v = sample();
    v.synopsis = QStringLiteral("One line.");
    // Every line ends with CR LF, so the split yields one more piece than there are lines, and the
    // last piece is empty.
    const QStringList lines = bookRecordText(v).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 15) << "14 lines, each ended by CR LF";
    EXPECT_EQ(lines[0], QStringLiteral("Type: Novel"));
    EXPECT_EQ(lines[1], QStringLiteral("Title: The Long Road"));
    EXPECT_EQ(lines[2], QStringLiteral("Sub Titile: Part One"));
    EXPECT_EQ(lines[3], QStringLiteral("Genre: Fantasy"));
    EXPECT_EQ(lines[4], QStringLiteral("Author: A. Writer"));
    EXPECT_EQ(lines[5], QStringLiteral("Create Date: ") + date(5, 3, 2024)) << "no time at midnight";
    // Only the date prefix and "14:30" are pinned, so the exact time format is left open.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Revision Date: ") + date(6, 4, 2024) + QLatin1Char(' ')));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("14:30"))) << lines[6].toStdString();
    EXPECT_EQ(lines[7], QStringLiteral("Project Start: ") + date(1, 3, 2024));
    // The labels are matched character for character, spacing included.
    EXPECT_EQ(lines[8], QStringLiteral("Project  End: ") + date(24, 12, 2024));
    EXPECT_EQ(lines[9], QStringLiteral("Word Count Target: 90000"));
    EXPECT_EQ(lines[10], QStringLiteral("Word Count Current: 12345"));
    EXPECT_EQ(lines[11], QStringLiteral("External File: /home/writer/road.doc"));
    EXPECT_EQ(lines[12], QStringLiteral("Synopsis :"));
    EXPECT_EQ(lines[13], QStringLiteral("One line."));
    EXPECT_EQ(lines[14], QString());
}

TEST(BookRecordText, SynopsisEndsTheText) {
    struct Case {
        QString synopsis;
        QString ending;
    };
    // A lone LF becomes CR LF, while an existing CR LF is not doubled. A trailing break leaves an
    // empty last line.
    const Case cases[] = {
        {QString(), QStringLiteral("Synopsis :\r\n\r\n")}, // one empty line
        {QStringLiteral("First line.\nSecond line."), QStringLiteral("Synopsis :\r\nFirst line.\r\nSecond line.\r\n")},
        {QStringLiteral("Kept\r\nas CR LF"), QStringLiteral("Synopsis :\r\nKept\r\nas CR LF\r\n")},
        {QStringLiteral("Ends with a break\n"), QStringLiteral("Synopsis :\r\nEnds with a break\r\n\r\n")},
    };
    for (const Case& c : cases) {
        BookRecordValues v = sample();
        v.synopsis = c.synopsis;
        // Only the ending is checked, since everything before the synopsis is fixed by sample().
        EXPECT_TRUE(bookRecordText(v).endsWith(c.ending)) << c.synopsis.toStdString();
    }
}

// A column never written gives nothing after its label, not 0 or 30/12/1899.
TEST(BookRecordText, EmptyColumnsGiveNothing) {
    BookRecordValues v = sample();
    v.projectStart = QVariant();
    v.projectEnd = QVariant();
    v.wordTarget = QVariant();
    v.wordCurrent = QVariant();
    v.fileLink = QVariant();
    // A null column still keeps its line, so the indices are the same as in LinesInOrder.
    const QStringList lines = bookRecordText(v).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[7], QStringLiteral("Project Start: "));
    EXPECT_EQ(lines[8], QStringLiteral("Project  End: "));
    EXPECT_EQ(lines[9], QStringLiteral("Word Count Target: "));
    EXPECT_EQ(lines[10], QStringLiteral("Word Count Current: "));
    EXPECT_EQ(lines[11], QStringLiteral("External File: "));
}
