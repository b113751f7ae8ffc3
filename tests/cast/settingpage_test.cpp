/*
 * Drives the setting page of a started main window and checks what it shows against the setting
 * rows in the database. Each test first seeds books and settings through the fixture, then calls
 * start, so the window reads them as it opens. Small helpers find the page's widgets by object
 * name. They also read a column back from the database, or click a button of the setting
 * navigator. The expected toolbar state is "on/on/off" while nothing is being edited and
 * "off/off/on" once an edit is pending, and several tests check each switch between the two.
 */
#include "support/recordpagedriver.h"

#include "ui/recordnavigator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace inkhaven::testing;

namespace {

// Object name of the page that holds the setting controls; the tests pass it to showPage before
// checking the list selection, the toolbar or anything typed on the page.
const QString settings = QStringLiteral("TabSheet30");

// Each helper looks its widget up again by object name on every call, so a test always gets the
// widget the window holds at that moment.
QListView* list(WindowFixture& w) { return w.find<QListView>(QStringLiteral("SettingList")); }
QLineEdit* name(WindowFixture& w) { return w.find<QLineEdit>(QStringLiteral("SettingName")); }
QComboBox* locType(WindowFixture& w) { return w.find<QComboBox>(QStringLiteral("ComboBox17")); }
QPlainTextEdit* description(WindowFixture& w) { return w.find<QPlainTextEdit>(QStringLiteral("SettingDescription")); }
QWidget* editor(WindowFixture& w) { return w.find<QWidget>(QStringLiteral("SettingEditor")); }

// Reads one column of one setting straight from the database by rowid, past the page, so a check
// sees what was written and not what the editor shows. The column name is quoted into the SQL and
// the rowid is a bound parameter.
QVariant stored(WindowFixture& w, qint64 setting, const QString& column) {
    return w.fixture().value(QStringLiteral("SELECT \"%1\" FROM setting WHERE rowid = ?").arg(column), {setting});
}

// Clicks one of the navigator's tool buttons, found by object name ("First", "Prior", "Next",
// "Last" in the tests). The ASSERT_NE leaves only this helper when the button is missing, so the
// test goes on but is marked failed.
void navigate(WindowFixture& w, const char* button) {
    auto* navigator = w.find<inkhaven::ui::RecordNavigator>(QStringLiteral("SettingNavigator"));
    auto* b = navigator->findChild<QToolButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Harbour is seeded first, so it is the setting shown at start-up, with all three fields filled.
TEST(SettingPage, StartUpShowsTheFirstSettingOfTheFirstBook) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}, {"des", "Gulls"}});
    w.fixture().setting(book, QStringLiteral("Hill"), {{"loctype", "Mountain"}});
    ASSERT_TRUE(w.start());

    // The editor fields are checked before showPage, so they are filled at start-up whichever page
    // is in front.
    EXPECT_EQ(name(w)->text(), QStringLiteral("Harbour"));
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Sea"));
    EXPECT_EQ(description(w)->toPlainText(), QStringLiteral("Gulls"));
    w.showPage(settings);
    EXPECT_EQ(list(w)->currentIndex().row(), 0);
    EXPECT_TRUE(editor(w)->isEnabled());
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("on/on/off"));
    // Loc Type must hold entries of its own from start-up, apart from the value of the current
    // setting.
    EXPECT_GT(locType(w)->count(), 0) << "Loc Type holds the location pick list";
}

// "Name" is bound: a typed name is stored by moving to another setting, without Save.
TEST(SettingPage, TypedNameIsStoredWhenAnotherSettingIsClicked) {
    // Only the name is changed here, so the checks after the row click show both that the name was
    // written and that the description was kept.
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 harbour = w.fixture().setting(book, QStringLiteral("Harbour"), {{"des", "Gulls"}});
    w.fixture().setting(book, QStringLiteral("Hill"));
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    typeOver(name(w), QStringLiteral("Harbour Town"));
    // Typing alone switches the toolbar to its editing state.
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("off/off/on"));
    // Moving to row 1 is what writes the pending name; no Save is clicked anywhere in this test.
    clickRow(list(w), 1);
    EXPECT_EQ(stored(w, harbour, QStringLiteral("title")).toString(), QStringLiteral("Harbour Town"));
    // The description still reads "Gulls", so writing the name did not blank the other columns of
    // the row.
    EXPECT_EQ(stored(w, harbour, QStringLiteral("des")).toString(), QStringLiteral("Gulls"));
    EXPECT_EQ(name(w)->text(), QStringLiteral("Hill"));
    // After the move the toolbar is back to its resting state, so the pending edit was closed by
    // the row change.
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("on/on/off"));
}

// Each navigator move shows the new setting's own type, an empty one as empty text.
TEST(SettingPage, NavigatorShowsEachSettingsOwnLocType) {
    // Lake has no loctype, so moving onto it must clear the combo box instead of leaving Mountain
    // from the setting before.
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    w.fixture().setting(book, QStringLiteral("Hill"), {{"loctype", "Mountain"}});
    w.fixture().setting(book, QStringLiteral("Lake"));
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    navigate(w, "Next");
    EXPECT_EQ(name(w)->text(), QStringLiteral("Hill"));
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Mountain"));
    // Last goes from Hill straight to Lake, which tests the empty case.
    navigate(w, "Last");
    EXPECT_EQ(name(w)->text(), QStringLiteral("Lake"));
    // An unset type shows as empty text, not as "<Select>".
    EXPECT_EQ(locType(w)->currentText(), QString());
    navigate(w, "Prior");
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Mountain"));
    // First brings back Sea and also moves the list selection back to row 0, so navigator and list
    // stay in step.
    navigate(w, "First");
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Sea"));
    EXPECT_EQ(list(w)->currentIndex().row(), 0);
}

// A change of "Loc Type" is in the record at once; a new setting saved untouched stores
// "<Select>"; F4 stores no setting that was never saved.
TEST(SettingPage, LocTypeIsWrittenAtOnceAndNewSettingsStoreSelect) {
    // Harbour's type is changed by typing into the combo box, and the change is checked in the
    // database only after moving to the other row.
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 harbour = w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    w.fixture().setting(book, QStringLiteral("Hill"));
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    // Typing into Loc Type starts an edit just as typing a name does.
    typeOver(locType(w), QStringLiteral("Island"));
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("off/off/on"));
    clickRow(list(w), 1);
    EXPECT_EQ(stored(w, harbour, QStringLiteral("loctype")).toString(), QStringLiteral("Island"));

    // CreateNew gives an empty name with focus in it and the type "<Select>", with an edit already
    // pending.
    w.click(QStringLiteral("SettingCreateNew"));
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("<Select>"));
    EXPECT_EQ(name(w)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), name(w));
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("off/off/on"));
    // F4 with a new, never saved setting writes nothing: the count stays at the two seeded
    // settings.
    w.pressF4();
    EXPECT_EQ(w.fixture().count(QStringLiteral("setting")), 2);
    // Save with the type left untouched stores exactly one row of this book whose loctype is the
    // literal "<Select>".
    w.click(QStringLiteral("SettingSave"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("setting"), QStringLiteral("BookID = ? AND loctype = ?"),
                                {book, QStringLiteral("<Select>")}),
              1);
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("on/on/off"));
}

// Save writes all three fields; F4 saves only while an existing setting is being edited.
TEST(SettingPage, SaveAndF4WriteTheEditor) {
    // Only the description is typed; F4 must store it and leave the stored type Sea as it was.
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    const qint64 harbour = w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    // enter puts the page into editing before the keys are typed, and F4 then writes the edit.
    w.enter(description(w));
    QTest::keyClicks(description(w), QStringLiteral("Gulls"));
    w.pressF4();
    EXPECT_EQ(stored(w, harbour, QStringLiteral("des")).toString(), QStringLiteral("Gulls"));
    EXPECT_EQ(stored(w, harbour, QStringLiteral("loctype")).toString(), QStringLiteral("Sea"));
    EXPECT_EQ(toolbarState(w, "Setting"), QStringLiteral("on/on/off"));

    // The second half shows that F4 depends on the visible page. With TabSheet2 in front, the
    // pending name edit stays in Edit state and is not saved.
    typeOver(name(w), QStringLiteral("Port"));
    w.showPage(QStringLiteral("TabSheet2"));
    w.pressF4();
    EXPECT_EQ(w.workspace().setting().state(), inkhaven::store::TableView::State::Edit)
        << "F4 on another page leaves the setting alone";
}

// Deleting asks first, then shows the setting that became current with its own type; deleting
// the last one disables the editor and Delete.
TEST(SettingPage, DeleteShowsTheNextSettingOrEmptiesThePage) {
    // Two settings, so the first delete leaves one to show and the second empties the page.
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    const qint64 hill = w.fixture().setting(book, QStringLiteral("Hill"), {{"loctype", "Mountain"}});
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    // One queued "yes" answers the confirmation that Delete asks before removing anything.
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("SettingDelete"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Delete this setting?"));
    EXPECT_EQ(w.prompter().said.back().kind, TestPrompter::Kind::Confirm);
    // The row is gone only after the confirmation, and the page then shows Hill with its own
    // Mountain type.
    EXPECT_EQ(w.fixture().count(QStringLiteral("setting")), 1);
    EXPECT_EQ(name(w)->text(), QStringLiteral("Hill"));
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Mountain"));

    // Saving now must keep Hill's own type, not the deleted setting's.
    w.enter(name(w));
    w.click(QStringLiteral("SettingSave"));
    EXPECT_EQ(stored(w, hill, QStringLiteral("loctype")).toString(), QStringLiteral("Mountain"));

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("SettingDelete"));
    // With no setting left, the editor and Delete are disabled while CreateNew stays enabled, so a
    // first setting can still be made.
    EXPECT_EQ(w.fixture().count(QStringLiteral("setting")), 0);
    EXPECT_FALSE(editor(w)->isEnabled());
    EXPECT_FALSE(actionEnabled(w, QStringLiteral("SettingDelete")));
    EXPECT_TRUE(actionEnabled(w, QStringLiteral("SettingCreateNew")));
}

// Copy puts the three fields on the clipboard as "Label: value" lines ended by CRLF. An empty
// description gives an empty "Description:" line and a blank line after it. A prompt confirms the
// copy.
TEST(SettingPage, CopiesTheEditorAsText) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("First"));
    w.fixture().setting(book, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    w.click(QStringLiteral("SettingCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Name: Harbour\r\nLoc Type: Sea\r\nDescription:\r\n\r\n"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Record Copied to Clipboard!"));
    // The widget named Memo1 stays empty, so copying goes only to the clipboard.
    EXPECT_TRUE(w.find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().isEmpty());
}

// "Loc Type" follows the current book at once, so a Save after switching books cannot write the
// previous book's type into this book's setting.
TEST(SettingPage, LocTypeFollowsTheCurrentBook) {
    // Each book has one setting with its own type, so a type carried over from the other book
    // would show in the stored Moor row.
    WindowFixture w;
    const qint64 first = w.fixture().book(QStringLiteral("First"));
    const qint64 second = w.fixture().book(QStringLiteral("Second"));
    w.fixture().setting(first, QStringLiteral("Harbour"), {{"loctype", "Sea"}});
    const qint64 moor = w.fixture().setting(second, QStringLiteral("Moor"), {{"loctype", "Heath"}});
    ASSERT_TRUE(w.start());
    w.showPage(settings);

    // Making Second current reloads the page at once: name and Loc Type both switch to Moor's
    // values.
    makeBookCurrent(w, QStringLiteral("Second"));
    EXPECT_EQ(name(w)->text(), QStringLiteral("Moor"));
    EXPECT_EQ(locType(w)->currentText(), QStringLiteral("Heath"));
    w.enter(description(w));
    // Save right after the switch must store Heath; the list holds only Second's one setting.
    w.click(QStringLiteral("SettingSave"));
    EXPECT_EQ(stored(w, moor, QStringLiteral("loctype")).toString(), QStringLiteral("Heath"));
    EXPECT_EQ(list(w)->model()->rowCount(), 1);
}
