/*
 * Drives the main window's Characters page through its widgets, toolbar actions and the F4 key
 * against a fixture database, then checks both what the widgets show and what the chars and
 * section_char tables hold. Each test adds books, characters, scenes and cast rows through the
 * fixture before start(), shows the page by its object name and acts on it. The helpers below find
 * widgets by object name and read stored columns by rowid, so a test compares the screen with the
 * file. The prompter records every message, confirm and unsaved-changes question instead of
 * showing it, and its queued answers must be set before the click that asks.
 */
#include "support/recordpagedriver.h"

#include "store/database.h"
#include "store/datetimetext.h"
#include "store/workspace.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace inkhaven::testing;
using Said = TestPrompter::Said;

namespace {

// Object name of the Characters tab, passed to showPage; the other tabs appear in the tests as
// literal names.
const QString characters = QStringLiteral("TabSheet2");

// The ten drop-downs with their columns, in the order Save writes them.
const std::vector<std::pair<QString, QString>> dropDowns = {
    {"ComboBox3", "special"},    {"ComboBox2", "gender"},      {"ComboBox8", "genotype"},  {"ComboBox9", "bodytype"},
    {"ComboBox10", "education"}, {"ComboBox11", "occupation"}, {"ComboBox12", "facetype"}, {"ComboBox14", "height"},
    {"ComboBox15", "hairtype"},  {"ComboBox16", "role"},
};

// Each helper looks a widget up by its object name through the window fixture's find, so the names
// must match the page's form.
QListView* list(WindowFixture& w) { return w.find<QListView>(QStringLiteral("CharacterList")); }
QLineEdit* line(WindowFixture& w, const char* name) { return w.find<QLineEdit>(QString::fromLatin1(name)); }
QComboBox* combo(WindowFixture& w, const QString& name) { return w.find<QComboBox>(name); }

// Reads one column of one chars row by rowid straight from the database, bypassing the page, so a
// test sees what is stored rather than what is shown. The column is pasted into the SQL text
// inside double quotes, so callers pass only fixed column names.
QVariant stored(WindowFixture& w, qint64 character, const QString& column) {
    return w.fixture().value(QStringLiteral("SELECT \"%1\" FROM chars WHERE rowid = ?").arg(column), {character});
}

// Lists one book's cast names in rowid order, so duplicates, their order and nameless rows all
// show in a comparison.
QStringList castNames(WindowFixture& w, qint64 book) {
    return w.fixture().column(QStringLiteral("SELECT charname FROM section_char WHERE bookID = ? ORDER BY rowid"),
                              {book});
}

// Collects the column-0 text of every row in the list's model, in display order, which is the list
// of names the page shows.
QStringList listed(QListView* view) {
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        names << view->model()->index(row, 0).data().toString();
    return names;
}

} // namespace

// Start-up shows the first character of the first book without the page being opened, and
// opening the page offers browsing.
TEST(CharacterPage, StartUpShowsTheFirstCharacterOfTheFirstBook) {
    WindowFixture w;
    const qint64 first = w.fixture().book(QStringLiteral("First"));
    const qint64 second = w.fixture().book(QStringLiteral("Second"));
    // Ann is added first to the first book, so she is the one start-up shows; Cid belongs to the
    // second book and must not be listed.
    w.fixture().character(first, QStringLiteral("Ann"), {{"gender", "Female"}, {"age", 41}, {"talk", "Hello"}});
    w.fixture().character(first, QStringLiteral("Bob"));
    w.fixture().character(second, QStringLiteral("Cid"));
    // All rows are added before start() so the window loads them as it opens.
    ASSERT_TRUE(w.start());

    // The editor is already filled although showPage has not been called yet.
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(combo(w, "ComboBox2")->currentText(), QStringLiteral("Female"));
    EXPECT_EQ(w.find<QSpinBox>(QStringLiteral("CharAge"))->value(), 41);
    EXPECT_EQ(w.find<QPlainTextEdit>(QStringLiteral("CharVerbal"))->toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(combo(w, "ComboBox16")->currentText(), QString()) << "a field without a value shows empty text";
    w.showPage(characters);
    EXPECT_EQ(listed(list(w)), (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(list(w)->currentIndex().row(), 0);
    // toolbarState gives the Character actions as three on/off flags; a current character in
    // browse state reads on/on/off.
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    EXPECT_TRUE(w.find<QTabWidget>(QStringLiteral("CharForms"))->isEnabled());
    EXPECT_GT(combo(w, "ComboBox2")->count(), 0) << "drop-downs hold their pick lists";
    // Neither start-up nor showing the page says anything.
    EXPECT_TRUE(w.prompter().said.empty());
}

// A new character saved without touching the drop-downs stores "<Select>" in all ten and age 0;
// F4 never stores a character that was never saved.
TEST(CharacterPage, NewCharacterIsStoredOnlyBySaveWithSelectTexts) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    // With no character yet, the second flag is off and the editor tabs are disabled.
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/off/off"));
    EXPECT_FALSE(w.find<QTabWidget>(QStringLiteral("CharForms"))->isEnabled());

    // Create New turns the flags to off/off/on and puts the focus on the nickname field.
    w.click(QStringLiteral("CharacterCreateNew"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("off/off/on"));
    EXPECT_EQ(QApplication::focusWidget(), line(w, "CharNickname"));
    // F4 while a new record is being edited stores nothing; only the Save action inserts it.
    w.pressF4();
    EXPECT_EQ(w.fixture().count(QStringLiteral("chars")), 0);

    w.click(QStringLiteral("CharacterSave"));
    ASSERT_EQ(w.fixture().count(QStringLiteral("chars")), 1);
    // The table has exactly one row here, so a SELECT without a condition finds its rowid.
    const qint64 id = w.fixture().value(QStringLiteral("SELECT rowid FROM chars")).toLongLong();
    for (const auto& [control, column] : dropDowns)
        EXPECT_EQ(stored(w, id, column).toString(), QStringLiteral("<Select>")) << column.toStdString();
    EXPECT_EQ(stored(w, id, QStringLiteral("age")).toLongLong(), 0);
    // The new row is tied to the book that was current.
    EXPECT_EQ(stored(w, id, QStringLiteral("bookID")).toLongLong(), book);
    // The nickname was never typed, so it reads back as empty text.
    EXPECT_EQ(stored(w, id, QStringLiteral("nickname")).toString(), QString());
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    // After Save the page is back in browse state and lists the new row.
    EXPECT_EQ(listed(list(w)).size(), 1);
}

// Moving to another character stores what was written into the record (a changed Gender) but
// not what only sits in the editor (a typed full name, a changed Role).
TEST(CharacterPage, ClickingAnotherCharacterKeepsOnlyWhatWasWrittenAtOnce) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"),
                                             {{"gender", "Male"}, {"name", "Ann Old"}, {"role", "Protagonist"}});
    w.fixture().character(book, QStringLiteral("Bob"), {{"name", "Robert"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    // Typing into Gender alone switches the record into editing (off/off/on).
    typeOver(combo(w, "ComboBox2"), QStringLiteral("Female"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("off/off/on"));
    typeOver(line(w, "CharFullName"), QStringLiteral("Annabel"));
    typeOver(combo(w, "ComboBox16"), QStringLiteral("Mentor"));
    // Clicking Bob leaves Ann: Gender was already written to her row, while the typed full name
    // and Role never reach it.
    clickRow(list(w), 1);

    EXPECT_EQ(stored(w, ann, QStringLiteral("gender")).toString(), QStringLiteral("Female"));
    EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QStringLiteral("Ann Old"));
    EXPECT_EQ(stored(w, ann, QStringLiteral("role")).toString(), QStringLiteral("Protagonist"));
    // The editor now shows Bob's stored full name, not the text typed for Ann.
    EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Robert"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
}

// Each of the nine drop-downs other than Role, and the birth date, reach the record at once.
TEST(CharacterPage, ImmediateFieldsAreWrittenWithoutSave) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"), {{"birthday", "1980-01-01 08:30:00"}});
    w.fixture().character(book, QStringLiteral("Bob"));
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    // For each drop-down, reselect Ann, type a value and move to Bob; the stored column then holds
    // the typed value although Save was never clicked.
    for (const auto& [control, column] : dropDowns) {
        // Role is left out because only Save writes it, as the previous test shows.
        if (column == QLatin1String("role"))
            continue;
        // Names the control in any failure message of this pass.
        SCOPED_TRACE(control.toStdString());
        clickRow(list(w), 0);
        typeOver(combo(w, control), QStringLiteral("typed ") + column);
        clickRow(list(w), 1);
        EXPECT_EQ(stored(w, ann, column).toString(), QStringLiteral("typed ") + column);
    }

    clickRow(list(w), 0);
    auto* picker = w.find<QDateTimeEdit>(QStringLiteral("CharBirthDate"));
    w.enter(picker);
    // One Up press on the day section turns 1980-01-01 into 1980-01-02 and keeps the 08:30 time.
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker, Qt::Key_Up);
    // Changing the picker starts editing just as a typed drop-down does.
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("off/off/on"));
    clickRow(list(w), 1);
    EXPECT_EQ(stored(w, ann, QStringLiteral("birthday")).toString(), QStringLiteral("1980-01-02 08:30:00"));
}

// "Precalculate" sets the picker to 365 days per year before today and keeps its time of day;
// it neither starts editing nor stores anything until the next Save.
TEST(CharacterPage, PrecalculateSetsOnlyThePicker) {
    // Pins "today" at 2024-05-10 14:00; declared before the window, so it is in place when the
    // window starts and is destroyed after it.
    FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(14, 0)));
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 ann =
        w.fixture().character(book, QStringLiteral("Ann"), {{"age", 30}, {"birthday", "1980-01-01 08:30:00"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    auto* picker = w.find<QDateTimeEdit>(QStringLiteral("CharBirthDate"));

    w.click(QStringLiteral("CharPrecalculate"));
    // Age 30 gives 30 × 365 = 10950 days before 2024-05-10, which is 1994-05-18 (the eight leap
    // days in between push it eight days past 1994-05-10); 08:30 comes from the stored birthday,
    // not from the clock's 14:00.
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(1994, 5, 18), QTime(8, 30)));
    // The toolbar and the table view stay in browse state, and the stored birthday is untouched.
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    EXPECT_EQ(w.workspace().character().state(), inkhaven::store::TableView::State::Browse);
    EXPECT_EQ(stored(w, ann, QStringLiteral("birthday")).toString(), QStringLiteral("1980-01-01 08:30:00"));

    // Focusing a field and clicking Save writes the picker's new date along with the rest of the
    // record.
    w.enter(line(w, "CharFullName"));
    w.click(QStringLiteral("CharacterSave"));
    EXPECT_EQ(stored(w, ann, QStringLiteral("birthday")).toString(), QStringLiteral("1994-05-18 08:30:00"));
}

// An age whose birth date the picker cannot show is refused with a message; the date stays.
TEST(CharacterPage, PrecalculateRefusesADateOutsideThePicker) {
    FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(14, 0)));
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    // 5000 × 365 days before 2024 falls thousands of years before year 100, so the picker cannot
    // show the result.
    w.fixture().character(book, QStringLiteral("Old"), {{"age", 5000}, {"birthday", "1700-03-04 00:00:00"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    w.click(QStringLiteral("CharPrecalculate"));
    // Exactly one message is said, in the refusal tone, with the year range in its text.
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].tone, inkhaven::ui::Prompter::Tone::Refusal);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("This age gives a birth date outside the years 100 to 9999."));
    // The picker keeps the stored 1700-03-04.
    EXPECT_EQ(w.find<QDateTimeEdit>(QStringLiteral("CharBirthDate"))->date(), QDate(1700, 3, 4));
}

// Deleting removes every cast row of the book naming the character exactly, adjacent ones
// included, and keeps rows that differ in letter case or blanks, rows without a name and rows of
// other books; the editor then shows the character that became current, so Save cannot write
// into it.
TEST(CharacterPage, DeleteRemovesTheCharactersCastRowsExactly) {
    WindowFixture w;
    Fixture& f = w.fixture();
    const qint64 first = f.book(QStringLiteral("First"));
    const qint64 second = f.book(QStringLiteral("Second"));
    const qint64 ann = f.character(first, QStringLiteral("Ann"), {{"name", "Ann Smith"}});
    const qint64 bob = f.character(first, QStringLiteral("Bob"), {{"name", "Robert"}});
    f.character(second, QStringLiteral("Ann"));
    const qint64 s1 = f.scene(first, QStringLiteral("S1"));
    const qint64 s2 = f.scene(first, QStringLiteral("S2"));
    const qint64 s3 = f.scene(second, QStringLiteral("S3"));
    // Ann is cast twice in S1 in adjacent rows; the other rows differ only in letter case ("ann"),
    // a trailing blank ("Ann "), another name, a missing name or another book, and all of these
    // must stay.
    f.cast(first, s1, QStringLiteral("Ann"));
    f.cast(first, s1, QStringLiteral("Ann"));
    f.cast(first, s1, QStringLiteral("ann"));
    f.cast(first, s2, QStringLiteral("Ann "));
    f.cast(first, s2, QStringLiteral("Bob"));
    // A first-book cast row inserted with no charname at all.
    f.insert(QStringLiteral("section_char"), {{QStringLiteral("SectionID"), s2}, {QStringLiteral("bookID"), first}});
    f.cast(second, s3, QStringLiteral("Ann"));
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    // The answer to the confirm is queued before the click that asks it.
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("CharacterDelete"));
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Confirm);
    EXPECT_EQ(w.prompter().said[0].tone, inkhaven::ui::Prompter::Tone::Information);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Delete this character?"));
    // Only Ann's row of the first book is removed; the second book's Ann is a different row.
    EXPECT_EQ(f.count(QStringLiteral("chars"), QStringLiteral("rowid = ?"), {ann}), 0);
    // Both exact "Ann" rows of the first book are gone; the remaining rows keep their rowid order,
    // and the nameless one reads back as empty text.
    EXPECT_EQ(castNames(w, first), (QStringList{"ann", "Ann ", "Bob", ""}));
    EXPECT_EQ(castNames(w, second), QStringList{"Ann"});

    // Bob becomes current and the editor shows his values.
    EXPECT_EQ(listed(list(w)), QStringList{"Bob"});
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Bob"));
    EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Robert"));
    // Saving at once writes back only what the editor shows for Bob, so his stored nickname and
    // name stay his own and nothing of Ann reaches his row.
    w.enter(line(w, "CharBirthplace"));
    w.click(QStringLiteral("CharacterSave"));
    EXPECT_EQ(stored(w, bob, QStringLiteral("nickname")).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(stored(w, bob, QStringLiteral("name")).toString(), QStringLiteral("Robert"));
}

// The character and its cast rows go together or not at all.
TEST(CharacterPage, DeleteThatFailsKeepsTheCastRows) {
    WindowFixture w;
    Fixture& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("First"));
    f.character(book, QStringLiteral("Ann"));
    const qint64 scene = f.scene(book, QStringLiteral("S1"));
    f.cast(book, scene, QStringLiteral("Ann"));
    f.cast(book, scene, QStringLiteral("Ann"));
    // A trigger makes every delete on chars abort with its own message, so the delete fails inside
    // the database.
    ASSERT_TRUE(f.database().execScript(QStringLiteral(
        "CREATE TRIGGER keep_chars BEFORE DELETE ON chars BEGIN SELECT RAISE(ABORT, 'chars are locked'); END;")));
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("CharacterDelete"));
    // The engine's message is what the prompter is left with.
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("chars are locked"));
    EXPECT_EQ(f.count(QStringLiteral("chars")), 1);
    // Both cast rows survive, so they were not removed apart from the character.
    EXPECT_EQ(castNames(w, book), (QStringList{"Ann", "Ann"}));
    // The list and the editor still show Ann.
    EXPECT_EQ(listed(list(w)), QStringList{"Ann"});
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Ann"));
}

// A declined confirm leaves both the row and the editor as they were.
TEST(CharacterPage, DeleteAnsweredWithCancelChangesNothing) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().character(book, QStringLiteral("Ann"));
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    w.prompter().confirmAnswers = {false};

    w.click(QStringLiteral("CharacterDelete"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chars")), 1);
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Ann"));
}

// After the last character is deleted the editor is empty and disabled; the toolbar stays as it
// was, and Delete then says "Record Empty!".
TEST(CharacterPage, DeletingTheLastCharacterEmptiesTheEditor) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().character(book, QStringLiteral("Ann"), {{"talk", "Says hello"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("CharacterDelete"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chars")), 0);
    EXPECT_FALSE(w.find<QTabWidget>(QStringLiteral("CharForms"))->isEnabled());
    EXPECT_EQ(line(w, "CharNickname")->text(), QString());
    EXPECT_EQ(w.find<QPlainTextEdit>(QStringLiteral("CharVerbal"))->toPlainText(), QString());
    // The toolbar keeps on/on/off although no character is left.
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));

    // Cleared so that only the message of the next Delete is counted.
    w.prompter().clear();
    w.click(QStringLiteral("CharacterDelete"));
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Message);
    EXPECT_EQ(w.prompter().said[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(w.prompter().said[0].icon, inkhaven::ui::Prompter::Icon::Error);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Record Empty!"));
}

// "Create New" on either page without any book is refused and makes no row that no book shows.
TEST(CastPages, CreateNewWithoutABookIsRefused) {
    // Runs the same check on the Characters page and on the page that carries SettingCreateNew,
    // each time in a fresh window whose database has no book.
    for (const auto& [page, button, table] : {std::tuple{"TabSheet2", "CharacterCreateNew", "chars"},
                                              std::tuple{"TabSheet30", "SettingCreateNew", "setting"}}) {
        SCOPED_TRACE(page);
        WindowFixture w;
        ASSERT_TRUE(w.start());
        w.showPage(QString::fromLatin1(page));
        w.click(QString::fromLatin1(button));
        // Exactly one plain message, without an icon, is said.
        ASSERT_EQ(w.prompter().said.size(), 1u);
        EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Message);
        EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("No book created!"));
        EXPECT_EQ(w.prompter().said[0].icon, inkhaven::ui::Prompter::Icon::None);
        // No row was inserted into that page's table.
        EXPECT_EQ(w.fixture().count(QString::fromLatin1(table)), 0);
        // Neither table view is left in editing state.
        EXPECT_EQ(w.workspace().character().state(), inkhaven::store::TableView::State::Browse);
        EXPECT_EQ(w.workspace().setting().state(), inkhaven::store::TableView::State::Browse);
    }
}

// The clipboard gets what the editor shows, unsaved typing included, through the report area,
// which is left empty.
TEST(CharacterPage, CopiesTheEditorAsTextThroughTheReportArea) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().character(book, QStringLiteral("Ann"),
                          {{"special", "Magic"},
                           {"role", "Mentor"},
                           {"name", "Ann Smith"},
                           {"age", 30},
                           {"birthday", "1994-05-18 00:00:00"},
                           {"location", "Dover"},
                           {"gender", "Female"},
                           {"genotype", "Elf"},
                           {"bodytype", "Slim"},
                           {"height", "Tall"},
                           {"facetype", "Oval"},
                           {"hairtype", "Curly"},
                           {"education", "College"},
                           {"occupation", "Thief"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    auto* report = w.find<QPlainTextEdit>(QStringLiteral("Memo1"));
    // Old text is put in the report area so the test can see that the copy leaves it empty.
    report->setPlainText(QStringLiteral("an old report"));
    // Birth place is typed but not saved, and the clipboard must still show Calais.
    typeOver(line(w, "CharBirthplace"), QStringLiteral("Calais"));

    w.click(QStringLiteral("CharacterCopy"));
    // The birthday's separator comes from the store's date-time text, so the expected text is
    // built with it rather than with a fixed character.
    const QString s = inkhaven::store::dateSeparator();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Special: Magic\r\nRole: Mentor\r\nname: Ann Smith\r\nNick name: Ann\r\nAge: 30\r\n"
                             "Birthday 18") +
                  s + QStringLiteral("05") + s +
                  QStringLiteral("1994\r\nBirth place: Calais\r\nGender: Female\r\nGenotype: Elf\r\n"
                                 "Body type: Slim\r\nHeight: Tall\r\nFace type: Oval\r\nHair type: Curly\r\n"
                                 "Education: College\r\nOccupation: Thief\r\nVerbal Identity\r\n\r\n"
                                 "Special Abilities:\r\n\r\nAnatomy Details:\r\n\r\nPersonality:\r\n\r\n"
                                 "Social Relations:\r\n\r\nHistory:\r\n\r\n"));
    // The copy ends with an information message.
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Record Copied to Clipboard!"));
    EXPECT_EQ(w.prompter().said.back().tone, inkhaven::ui::Prompter::Tone::Information);
    EXPECT_TRUE(report->toPlainText().isEmpty());
}

// The editor follows the current book: typing that was never saved cannot be saved into the
// other book's character, an empty book empties and disables the editor, and each book keeps
// its own cast.
TEST(CharacterPage, EditorFollowsTheCurrentBook) {
    WindowFixture w;
    Fixture& f = w.fixture();
    const qint64 first = f.book(QStringLiteral("First"));
    const qint64 second = f.book(QStringLiteral("Second"));
    const qint64 third = f.book(QStringLiteral("Third"));
    const qint64 ann = f.character(first, QStringLiteral("Ann"), {{"name", "Ann Smith"}});
    const qint64 cid = f.character(second, QStringLiteral("Cid"), {{"name", "Cid Jones"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    // Typing for Ann puts her record into editing.
    typeOver(line(w, "CharFullName"), QStringLiteral("typed for Ann"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("off/off/on"));
    // Switching the book drops that typing and shows the second book's character in browse state.
    makeBookCurrent(w, QStringLiteral("Second"));
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Cid"));
    EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Cid Jones"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    // F4 in browse state stores nothing, so both stored names stay as created.
    w.pressF4();
    EXPECT_EQ(stored(w, cid, QStringLiteral("name")).toString(), QStringLiteral("Cid Jones"));
    EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QStringLiteral("Ann Smith"));

    // The third book has no characters: the editor is empty and disabled and the flags read
    // on/off/off.
    makeBookCurrent(w, QStringLiteral("Third"));
    EXPECT_EQ(line(w, "CharNickname")->text(), QString());
    EXPECT_FALSE(w.find<QTabWidget>(QStringLiteral("CharForms"))->isEnabled());
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/off/off"));
    // A character created and saved here belongs to the third book.
    w.click(QStringLiteral("CharacterCreateNew"));
    typeOver(line(w, "CharNickname"), QStringLiteral("Dee"));
    w.click(QStringLiteral("CharacterSave"));
    EXPECT_EQ(
        f.count(QStringLiteral("chars"), QStringLiteral("bookID = ? AND nickname = ?"), {third, QStringLiteral("Dee")}),
        1);

    // Each book lists only its own characters when it becomes current again.
    makeBookCurrent(w, QStringLiteral("First"));
    EXPECT_EQ(listed(list(w)), QStringList{"Ann"});
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Ann"));
    makeBookCurrent(w, QStringLiteral("Third"));
    EXPECT_EQ(listed(list(w)), QStringList{"Dee"});
}

// A book changed while another page shows: the Characters page shows the new book's character
// when it is shown again, so the typing left behind cannot be saved into that character.
TEST(CharacterPage, ShownAgainAfterABookChangeShowsTheNewBooksCharacter) {
    WindowFixture w;
    const qint64 first = w.fixture().book(QStringLiteral("First"));
    const qint64 second = w.fixture().book(QStringLiteral("Second"));
    w.fixture().character(first, QStringLiteral("Ann"));
    const qint64 cid = w.fixture().character(second, QStringLiteral("Cid"), {{"name", "Cid Jones"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    typeOver(line(w, "CharFullName"), QStringLiteral("typed for Ann"));

    // The book is changed while another page is showing.
    w.showPage(QStringLiteral("TabSheet1"));
    makeBookCurrent(w, QStringLiteral("Second"));
    // Showing the page again loads the new book's character in browse state.
    w.showPage(characters);
    EXPECT_EQ(line(w, "CharNickname")->text(), QStringLiteral("Cid"));
    EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Cid Jones"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    // F4 after showing the page again stores nothing into Cid's row, so the text typed for Ann
    // never reaches it.
    w.enter(line(w, "CharBirthplace"));
    w.pressF4();
    EXPECT_EQ(stored(w, cid, QStringLiteral("name")).toString(), QStringLiteral("Cid Jones"));
}

// F4 saves the character only while an existing one is being edited and its page is showing.
TEST(CharacterPage, F4SavesOnlyAnEditedCharacterOnItsPage) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"), {{"name", "Ann Smith"}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);

    typeOver(line(w, "CharFullName"), QStringLiteral("Annie"));
    // Leaving the page asks about the typing; dropped, it is neither stored nor shown again.
    w.prompter().unsavedAnswers = {inkhaven::ui::Prompter::Unsaved::Discard};
    // Showing another page asks about the typing, and the queued Discard answers it.
    w.showPage(QStringLiteral("TabSheet30"));
    // F4 away from the Characters page stores nothing.
    w.pressF4();
    EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QStringLiteral("Ann Smith"));

    // Coming back shows the stored name, not the discarded typing.
    w.showPage(characters);
    EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Ann Smith"));
    typeOver(line(w, "CharFullName"), QStringLiteral("Annie"));
    // On its own page, with an existing character being edited, F4 saves and returns to browse
    // state.
    w.pressF4();
    EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QStringLiteral("Annie"));
    EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    EXPECT_EQ(w.workspace().character().state(), inkhaven::store::TableView::State::Browse);
}

// With one page of the characters' table damaged, the page does not pass the empty list off as
// a book without characters: the engine's error is said, and "Create New" adds nothing to the
// table it could not read.
TEST(CharacterPage, ADamagedTableIsSaidAndNotWrittenInto) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    // The 200 inserts are wrapped in one BEGIN/COMMIT transaction before damageTable spoils the
    // table.
    ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral("BEGIN")));
    for (int i = 0; i < 200; ++i)
        w.fixture().character(book, QStringLiteral("C%1").arg(i));
    ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral("COMMIT")));
    w.fixture().damageTable(QStringLiteral("chars"));
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    // The list is empty, but the read failure is said instead of being taken for a book without
    // characters.
    EXPECT_TRUE(listed(list(w)).isEmpty());
    ASSERT_FALSE(w.prompter().said.empty()) << "the failed read is said";
    // The engine's text is kept so the Create New message can be compared with it.
    const QString engineError = w.prompter().said[0].text;
    w.prompter().clear();

    // Create New reports the same engine error, lists nothing new and leaves Save disabled.
    w.click(QStringLiteral("CharacterCreateNew"));
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_TRUE(w.prompter().said[0].text.contains(engineError)) << w.prompter().said[0].text.toStdString();
    EXPECT_TRUE(listed(list(w)).isEmpty());
    EXPECT_FALSE(actionEnabled(w, QStringLiteral("CharacterSave")));
}

// A save the database refuses (the file locked by another program, the disk full, the medium
// read-only) is said once with the database's own text; the typed edit stays in the editor and
// Save stays on, the stored record is unchanged, and the same Save stores it once the cause is
// gone.
TEST(CharacterPage, AFailedSaveIsSaidOnceAndKeptForARetry) {
    // One way a save can fail: the text the engine reports, a step that causes the failure and a
    // step that removes its cause.
    struct Kind {
        const char* engineText;
        std::function<void(WindowFixture&)> fail;
        std::function<void(WindowFixture&)> mend;
    };
    // Runs a script on the workspace's own connection and fails the test with that connection's
    // last error.
    const auto run = [](WindowFixture& w, const QString& script) {
        ASSERT_TRUE(w.workspace().database().execScript(script)) << w.workspace().database().lastError().toStdString();
    };
    // Closes the workspace's database and reopens the same file in the given mode with the
    // workspace's key.
    const auto reopen = [](WindowFixture& w, inkhaven::store::Database::Mode mode) {
        inkhaven::store::Database& db = w.workspace().database();
        const QString path = db.path();
        db.close();
        ASSERT_TRUE(db.open(path, QString::fromLatin1(inkhaven::store::Workspace::databaseKey), mode));
    };
    // Three causes: a write lock taken through the fixture's database and later rolled back, a
    // page cap on the file, and a read-only reopen.
    const std::vector<Kind> kinds = {
        {"database is locked",
         [](WindowFixture& w) { ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral("BEGIN IMMEDIATE"))); },
         [](WindowFixture& w) { ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral("ROLLBACK"))); }},
        {"database or disk is full",
         [&](WindowFixture& w) {
             // Caps the file at its current page count, so a save that needs new pages fails as
             // full; the mend raises the cap again.
             const qint64 pages = w.fixture().value(QStringLiteral("PRAGMA page_count")).toLongLong();
             run(w, QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
         },
         [&](WindowFixture& w) { run(w, QStringLiteral("PRAGMA max_page_count = 1073741823")); }},
        {"readonly database", [&](WindowFixture& w) { reopen(w, inkhaven::store::Database::Mode::ReadOnly); },
         [&](WindowFixture& w) { reopen(w, inkhaven::store::Database::Mode::ReadWrite); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.engineText);
        WindowFixture w;
        const qint64 book = w.fixture().book(QStringLiteral("First"));
        const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"), {{"history", "Born."}});
        w.fixture().character(book, QStringLiteral("Bob"));
        ASSERT_TRUE(w.start());
        w.showPage(characters);
        // Large enough to need new pages of the file.
        const QString history = QString(200'000, QLatin1Char('h'));
        QPlainTextEdit* memo = w.find<QPlainTextEdit>(QStringLiteral("CharHistory"));
        // Selecting all and inserting replaces the history memo in one step, as a paste does.
        memo->selectAll();
        memo->insertPlainText(history); // pasted
        typeOver(line(w, "CharFullName"), QStringLiteral("Annabel"));

        // The failure is set up after the edits and just before Save.
        kind.fail(w);
        w.prompter().clear();
        w.click(QStringLiteral("CharacterSave"));
        // The failure is said once, with the engine's text in it.
        ASSERT_EQ(w.prompter().said.size(), 1u);
        EXPECT_TRUE(w.prompter().said[0].text.contains(QString::fromLatin1(kind.engineText)))
            << w.prompter().said[0].text.toStdString();
        // The typed name and pasted history stay in the editor, Save stays on and the list is
        // unchanged.
        EXPECT_EQ(line(w, "CharFullName")->text(), QStringLiteral("Annabel"));
        EXPECT_EQ(w.find<QPlainTextEdit>(QStringLiteral("CharHistory"))->toPlainText(), history);
        EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("off/off/on"));
        EXPECT_EQ(listed(list(w)), (QStringList{"Ann", "Bob"}));
        // The cause is removed before the stored values are read and Save is clicked again.
        kind.mend(w);
        // The stored record still holds its old history and an empty name.
        EXPECT_EQ(stored(w, ann, QStringLiteral("history")).toString(), QStringLiteral("Born."));
        EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QString());

        w.click(QStringLiteral("CharacterSave"));
        // The count stays at the one failure message, so the successful retry says nothing.
        EXPECT_EQ(w.prompter().said.size(), 1u) << w.prompter().lastText().toStdString();
        EXPECT_EQ(stored(w, ann, QStringLiteral("history")).toString(), history);
        EXPECT_EQ(stored(w, ann, QStringLiteral("name")).toString(), QStringLiteral("Annabel"));
        EXPECT_EQ(toolbarState(w, "Character"), QStringLiteral("on/on/off"));
    }
}

// Memos are stored exactly as typed: a no-break space and a line separator stay what they are,
// and a save writes only the memos that changed, so an untouched memo is never rewritten.
TEST(CharacterPage, MemosAreStoredAsTypedAndOnlyWhenChanged) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    // The expected stored history: a no-break space, a U+2028 line separator, then a plain line
    // feed.
    const QString typed = QStringLiteral("12\u00a0km\u2028next line\nlast");
    const QString untouched = QStringLiteral("Paris\u00a0Nord\u2029"); // as a file once stored it
    const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"), {{"trait", untouched}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    QPlainTextEdit* history = w.find<QPlainTextEdit>(QStringLiteral("CharHistory"));
    // Focus goes to the memo so the key clicks type into it.
    history->setFocus();
    QTest::keyClicks(history, QStringLiteral("12\u00a0km"));
    QTest::keyClick(history, Qt::Key_Return, Qt::ShiftModifier); // a line separator
    QTest::keyClicks(history, QStringLiteral("next line"));
    // A plain Return gives the line feed.
    QTest::keyClick(history, Qt::Key_Return);
    QTest::keyClicks(history, QStringLiteral("last"));
    w.click(QStringLiteral("CharacterSave"));
    // The stored history matches the typing character for character.
    EXPECT_EQ(stored(w, ann, QStringLiteral("history")).toString(), typed);
    // The trait memo was not touched, so it still holds its U+2029 exactly as the fixture stored
    // it.
    EXPECT_EQ(stored(w, ann, QStringLiteral("trait")).toString(), untouched);
    // The save said nothing.
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
}

// "12.7" typed into Age is twelve years, as the page promises, never 127.
TEST(CharacterPage, AgeDropsAFractionInsteadOfJoiningIt) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 ann = w.fixture().character(book, QStringLiteral("Ann"), {{"age", 30}});
    ASSERT_TRUE(w.start());
    w.showPage(characters);
    QSpinBox* age = w.find<QSpinBox>(QStringLiteral("CharAge"));
    // A fixed US English locale makes the typed "." mean the same whatever the machine's locale
    // is.
    age->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    w.enter(age);
    // Ctrl+A selects the old 30 so the typing replaces it.
    QTest::keyClick(age, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(age, QStringLiteral("12.7"));
    w.click(QStringLiteral("CharacterSave"));
    // Both the stored age and the spin box hold 12.
    EXPECT_EQ(stored(w, ann, QStringLiteral("age")).toLongLong(), 12);
    EXPECT_EQ(age->value(), 12);
}
