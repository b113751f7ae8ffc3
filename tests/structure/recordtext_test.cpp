/*
 * Checks the CRLF text made from chapter and scene records, and the check that refuses codes the
 * stored tree text could not keep. Each test fills a record struct directly, renders it with
 * chapter2txt or section2txt, and compares it with a string built from crlf and the same date
 * helpers. The expectations therefore follow the formats in use rather than fixed date strings.
 */
#include "structure/recordcheck.h"
#include "structure/recordtext.h"

#include "store/datetimetext.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

using namespace inkhaven::structure;
using inkhaven::testing::crlf;

namespace {
// Formats with the C locale and the store's short date format, so the expected text does not
// change with the machine's locale.
QString date(const QDate& d) { return QLocale::c().toString(d, inkhaven::store::shortDateFormat()); }
} // namespace

TEST(RecordText, ChapterLinesInOrderWithMemoLineBreaksAsCrLf) {
    ChapterRecordText r;
    r.bookTitle = QStringLiteral("Saga");
    r.code = QStringLiteral("Ch 1");
    r.title = QStringLiteral("Dawn");
    // Chapter ranges are QDateTime values, yet the expected lines show only dates, not times.
    r.eventStart = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    r.eventEnd = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
    r.location = QStringLiteral("<Select>");
    // A "\n" inside the memo becomes two lines, each ended by CRLF.
    r.description = QStringLiteral("one\ntwo");
    r.projectStart = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    r.projectEnd = QDateTime(QDate(2024, 2, 3), QTime(0, 0));
    r.storedWordCount = QStringLiteral("1200");
    r.storedFileLink = QStringLiteral("/home/a/ch1.txt");
    // A null note still gives its "Project Notes:" heading, followed by an empty line that closes
    // the text.
    r.projectNotes = QString();
    const QString expected =
        QStringLiteral("Book: Saga") + crlf + QStringLiteral("Chapter: Ch 1") + crlf + QStringLiteral("Title: Dawn") +
        crlf + QStringLiteral("Event Start: ") + date(QDate(2024, 1, 1)) + QStringLiteral(" End: ") +
        date(QDate(2024, 1, 2)) + crlf + QStringLiteral("Location: <Select>") + crlf + QStringLiteral("Description:") +
        crlf + QStringLiteral("one") + crlf + QStringLiteral("two") + crlf + QStringLiteral("Project Start: ") +
        date(QDate(2024, 2, 1)) + QStringLiteral(" End: ") + date(QDate(2024, 2, 3)) + crlf +
        QStringLiteral("Word Count: 1200") + crlf + QStringLiteral("External File: /home/a/ch1.txt") + crlf +
        QStringLiteral("Project Notes:") + crlf + crlf;
    EXPECT_EQ(chapter2txt(r), expected);
}

// The cast line is "Characters: " and the names joined by ", " and ended by "."; with no cast
// rows the full stop follows at once.
TEST(RecordText, SectionCastLineWithAndWithoutCast) {
    SectionRecordText r;
    r.code = QStringLiteral("Sc 1");
    r.eventStart = QDateTime(QDate(2024, 1, 1), QTime(23, 0));
    r.eventEnd = QDateTime(QDate(2024, 1, 2), QTime(1, 0));
    // Returns the first line beginning "Characters:", or an empty string when there is none.
    const auto castLine = [](const QString& text) {
        for (const QString& line : text.split(crlf))
            if (line.startsWith(QLatin1String("Characters:")))
                return line;
        return QString();
    };
    EXPECT_EQ(castLine(section2txt(r)), QStringLiteral("Characters: ."));
    // Names keep their order and repeats: "Ann" appears twice in the joined line.
    r.cast = QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Ann")};
    const QString text = section2txt(r);
    EXPECT_EQ(castLine(text), QStringLiteral("Characters: Ann, Bob, Ann."));
    // Unlike the chapter lines, scene times are written with dateTimeText, and an empty title
    // still gives a "Title: " line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Section: Sc 1") + crlf + QStringLiteral("Title: ") + crlf +
                                QStringLiteral("Event Start: ") + inkhaven::store::dateTimeText(r.eventStart) +
                                QStringLiteral(" End: ") + inkhaven::store::dateTimeText(r.eventEnd) + crlf));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Description:") + crlf + crlf));
}

TEST(RecordCheck, CodesThatTheTreeTextCannotKeepAreRefused) {
    const struct {
        const char* code;
        bool refused;
    } cases[] = {
        {"Ch 1", false}, {"Ch 1 ", false}, {" Ch 1", true}, {"\tCh 1", true}, {"Ch\n1", true}, {"Ch\r1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treeCodeProblem(QString::fromLatin1(c.code)).has_value(), c.refused) << c.code;
    // 256 characters is refused and 255 is accepted, so 255 is the limit.
    EXPECT_TRUE(treeCodeProblem(QString(256, QLatin1Char('x'))).has_value());
    EXPECT_FALSE(treeCodeProblem(QString(255, QLatin1Char('x'))).has_value());
}
