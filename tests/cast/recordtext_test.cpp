/*
 * Checks the plain text that cast::character2txt and cast::location2txt build: fixed captions in a
 * fixed order, every line ended by CR LF, and notes whose own line breaks are turned into CR LF.
 */
#include "cast/recordtext.h"
#include "store/datetimetext.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cast = inkhaven::cast;

namespace {
// Joins day, month and year with the store's date separator, the way the text renders a birthday.
QString date(const char* day, const char* month, const char* year) {
    const QString s = inkhaven::store::dateSeparator();
    return QString::fromLatin1(day) + s + QString::fromLatin1(month) + s + QString::fromLatin1(year);
}
} // namespace

// Every line, its caption and its CR LF, in the order the author reads them; empty notes are
// empty lines, so the text always has 27 lines.
TEST(RecordText, CharacterWithEmptyNotesHasTwentySevenLines) {
    cast::CharacterText c;
    c.special = QStringLiteral("Magic");
    c.role = QStringLiteral("<Select>");
    c.name = QStringLiteral("Ann Smith");
    c.nickname = QStringLiteral("Ann");
    // Age is carried as text and copied as given, grouping comma included.
    c.age = QStringLiteral("1,234");
    // Only the date of the birthday appears in the text; the midnight time does not.
    c.birthday = QDateTime(QDate(1994, 5, 18), QTime(0, 0));
    c.birthplace = QStringLiteral("Dover");
    c.gender = QStringLiteral("Female");
    c.genotype = QStringLiteral("Elf");
    c.bodytype = QStringLiteral("Slim");
    c.height = QStringLiteral("Tall");
    c.facetype = QStringLiteral("Oval");
    c.hairtype = QStringLiteral("Curly");
    c.education = QStringLiteral("College");
    c.occupation = QStringLiteral("Thief");
    const QString expected = QStringLiteral("Special: Magic\r\nRole: <Select>\r\nname: Ann Smith\r\nNick name: Ann\r\n"
                                            "Age: 1,234\r\nBirthday ") +
                             date("18", "05", "1994") +
                             QStringLiteral("\r\nBirth place: Dover\r\nGender: Female\r\nGenotype: Elf\r\n"
                                            "Body type: Slim\r\nHeight: Tall\r\nFace type: Oval\r\nHair type: Curly\r\n"
                                            "Education: College\r\nOccupation: Thief\r\nVerbal Identity\r\n\r\n"
                                            "Special Abilities:\r\n\r\nAnatomy Details:\r\n\r\nPersonality:\r\n\r\n"
                                            "Social Relations:\r\n\r\nHistory:\r\n\r\n");
    const QString text = cast::character2txt(c);
    EXPECT_EQ(text, expected);
    // 15 field lines, 6 note captions and 6 empty note lines make 27 CR LF pairs.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 27);
}

// Each note goes under its own caption (the order differs from the tabs), and its own line
// breaks become CR LF so no bare line feed is left in the text.
TEST(RecordText, NotesKeepTheirLinesUnderTheirCaptions) {
    // Only the birthday and the notes are set; every other field is left default.
    cast::CharacterText c;
    c.birthday = QDateTime(QDate(2000, 1, 2), QTime(0, 0));
    c.verbal = QStringLiteral("verbal 1\nverbal 2");
    c.social = QStringLiteral("social");
    c.anatomy = QStringLiteral("anatomy");
    // Abilities already uses CR LF, which must come out as one CR LF, not doubled.
    c.abilities = QStringLiteral("abilities\r\nmore");
    c.personality = QStringLiteral("personality");
    // The trailing line feed of history becomes CR LF, so the text ends with two CR LF pairs.
    c.history = QStringLiteral("history\n");
    const QString text = cast::character2txt(c);
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("Verbal Identity\r\nverbal 1\r\nverbal 2\r\nSpecial Abilities:\r\nabilities\r\nmore\r\n"
                       "Anatomy Details:\r\nanatomy\r\nPersonality:\r\npersonality\r\nSocial Relations:\r\nsocial\r\n"
                       "History:\r\nhistory\r\n\r\n")))
        << text.toStdString();
    // Matches any line feed not preceded by a carriage return.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST(RecordText, LocationLines) {
    // An empty description still gets its caption line followed by an empty line.
    EXPECT_EQ(cast::location2txt(QStringLiteral("Harbour"), QStringLiteral("Sea"), QString()),
              QStringLiteral("Name: Harbour\r\nLoc Type: Sea\r\nDescription:\r\n\r\n"));
    // An empty name keeps its caption, and a two-line description becomes two CR LF lines.
    EXPECT_EQ(cast::location2txt(QString(), QStringLiteral("<Select>"), QStringLiteral("Wet\nand cold")),
              QStringLiteral("Name: \r\nLoc Type: <Select>\r\nDescription:\r\nWet\r\nand cold\r\n"));
}
