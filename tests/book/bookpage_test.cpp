/*
 * Tests the Book page through the real main window on a fixture database. Each test seeds books
 * and their rows through the fixture, starts the window, drives controls by their object names
 * with clicks, typing and key presses, and then checks the widgets, the book view's edit state and
 * the rows the database holds. Every test seeds before it starts the window. A row changed in the
 * database afterwards is seen only after the view is refreshed, as the link test does. The
 * fixture's prompter records each message it is given and answers confirmations and file dialogs
 * from lists the test fills in, so tests can check exactly what was said and how often.
 */
#include "book/bookpage.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "support/fixedclock.h"
#include "support/typing.h"
#include "support/windowfixture.h"
#include "tree/codetree.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace store = inkhaven::store;
using inkhaven::testing::FixedClock;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::typeOver;
using inkhaven::testing::WindowFixture;
using inkhaven::ui::Prompter;
using State = store::TableView::State;

namespace {

// Object names of the page's editors and toolbar actions, shared by all the tests. Each string
// must match the object name the window gives its widget or action, or the lookups find nothing.
const QString title = QStringLiteral("bookTitle");
const QString typeBox = QStringLiteral("ComboBox1");
const QString genreBox = QStringLiteral("ComboBox13");
const QString createNew = QStringLiteral("bookCreateNew");
const QString deleteBook = QStringLiteral("bookDelete");
const QString save = QStringLiteral("bookSave");
const QString copy = QStringLiteral("bookCopy");
const QString linkButton = QStringLiteral("bookLink");
const QString removeLinkButton = QStringLiteral("bookRemoveLink");

// The real window on a fixture database, with the Book page's controls at hand.
class BookPageTest : public ::testing::Test {
protected:
    // Starts the window on whatever the fixture holds at that moment, so every test seeds its rows
    // before calling this.
    void start() { ASSERT_TRUE(w.start()); }
    template <typename T> T* find(const QString& name) { return w.find<T>(name); }
    QAction* action(const QString& name) { return find<QAction>(name); }
    // A toolbar action's enabled state is how the tests read which of Create New, Delete, Save and
    // the link buttons the page offers in each state.
    bool enabled(const QString& name) { return action(name)->isEnabled(); }
    store::TableView& book() { return w.workspace().book(); }
    // Tries a combo box first, then a label, then a line edit. A name that belongs to a combo
    // therefore reads its current text, not the text of an inner line edit.
    QString text(const QString& name) {
        if (auto* combo = w.window().findChild<QComboBox*>(name))
            return combo->currentText();
        if (auto* label = w.window().findChild<QLabel*>(name))
            return label->text();
        return find<QLineEdit>(name)->text();
    }
    // Reads one column of one book straight from the database, past the views, so unsaved editor
    // values never show here. The column name is put into the SQL in quotes, and the key is bound.
    // A NULL column gives a null QVariant, which is what the F4 test compares against.
    QVariant stored(const QString& column, qint64 idx) {
        return w.fixture().value(QStringLiteral("SELECT \"%1\" FROM book WHERE idx = ?").arg(column), {idx});
    }

    // Clicks the centre of the row's rectangle in the viewport, so the selection goes through the
    // list's own mouse handling, as a user's click would. A row number past the end gives an
    // invalid index and fails the assertion.
    void clickRow(int row) {
        auto* list = find<QListView>(QStringLiteral("bookList"));
        const QModelIndex index = list->model()->index(row, 0);
        ASSERT_TRUE(index.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Enters an editor and replaces its text by typing.
    void typeInto(const QString& name, const QString& typed) { typeOver(find<QWidget>(name), typed); }

    // One window fixture per test. The test of leaving a new book builds a fresh one for each of
    // its cases.
    WindowFixture w;
};

} // namespace

TEST_F(BookPageTest, StartUpShowsTheFirstBook) {
    w.fixture().book(QStringLiteral("Alpha"), {{"type", "Novel"},
                                               {"genre", "Fantasy"},
                                               {"wctarget", 900},
                                               {"wccurrent", 123},
                                               {"filelink", ""},
                                               {"createdate", "2020-05-17 00:00:00"}});
    const qint64 beta = w.fixture().book(QStringLiteral("Beta"));
    // Alpha is the first row in the empty book table, so its key is taken to be 1.
    const qint64 alpha = 1;
    w.fixture().character(alpha, QStringLiteral("Ann"));
    w.fixture().plot(alpha, QStringLiteral("P1"));
    w.fixture().scene(alpha, QStringLiteral("Sc1"));
    w.fixture().scene(beta, QStringLiteral("Sc9"));
    start();

    auto* stack = find<QStackedWidget>(QStringLiteral("bookStack"));
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("aboutpanel")) << "start-up leaves it in front";
    EXPECT_EQ(text(title), QStringLiteral("Alpha"));
    EXPECT_EQ(text(typeBox), QStringLiteral("Novel"));
    EXPECT_EQ(text(genreBox), QStringLiteral("Fantasy"));
    EXPECT_EQ(find<QDateTimeEdit>(QStringLiteral("bookCreate"))->date(), QDate(2020, 5, 17));
    // 900 target minus 123 current gives 777 words left.
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("777 words left"));
    // 123 of 900 is 13.67 percent, and the gauge shows 13, so the fraction is cut off, not
    // rounded.
    EXPECT_EQ(find<QProgressBar>(QStringLiteral("Gauge1"))->value(), 13);
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QString()) << "an empty link shows nothing, not \"No Link\"";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("bookpanel"))->isEnabled());
    EXPECT_TRUE(find<QListView>(QStringLiteral("bookList"))->isEnabled());
    EXPECT_TRUE(enabled(createNew));
    EXPECT_TRUE(enabled(deleteBook));
    EXPECT_FALSE(enabled(save));
    EXPECT_TRUE(enabled(linkButton));
    // Only Alpha's character is offered, not the characters of every book.
    EXPECT_EQ(w.workspace().pickList(store::PickList::CastNames), QStringList{QStringLiteral("Ann")});
    // The scene view holds only the current book's scenes: Alpha's Sc1, without Beta's Sc9.
    ASSERT_EQ(w.workspace().sectionall().rowCount(), 1);
    EXPECT_EQ(w.workspace().sectionall().text(QStringLiteral("no")), QStringLiteral("Sc1"));
    EXPECT_TRUE(w.prompter().said.empty());

    // Clicking the picture sends the about panel to the back.
    QTest::mouseClick(find<QWidget>(QStringLiteral("aboutImage")), Qt::LeftButton);
    // Start-up leaves the about panel in front; this click brings the book editor forward.
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("bookpanel"));
}

TEST_F(BookPageTest, WithoutBooksOnlyCreateNewIsOffered) {
    start();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("bookpanel"))->isEnabled());
    EXPECT_FALSE(find<QListView>(QStringLiteral("bookList"))->isEnabled());
    EXPECT_TRUE(enabled(createNew));
    // With no rows, every action that needs a current book is off; only Create New stays on.
    for (const QString& name : {deleteBook, save, linkButton, removeLinkButton})
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // An empty combo shows the placeholder "<Select>" rather than a blank.
    EXPECT_EQ(text(typeBox), QStringLiteral("<Select>"));
    EXPECT_EQ(text(genreBox), QStringLiteral("<Select>"));

    // Delete reached on an empty table anyway (it is disabled here) refuses plainly.
    auto* page = qobject_cast<inkhaven::book::BookPage*>(w.window().page(QStringLiteral("TabSheet1")));
    ASSERT_NE(page, nullptr);
    // Calls the slot directly, past the disabled action, to check that it refuses on an empty
    // table with one error message and changes nothing.
    page->deleteBook();
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Record Empty!"));
    EXPECT_EQ(w.prompter().said[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(w.prompter().said[0].icon, Prompter::Icon::Error);
}

// The other pages' steps run in their order, and the book's scenes and pick lists follow.
TEST_F(BookPageTest, SelectingABookMakesItCurrentEverywhere) {
    w.fixture().book(QStringLiteral("Alpha"));
    const qint64 beta = w.fixture().book(QStringLiteral("Beta"), {{"type", "Poem"}});
    w.fixture().character(beta, QStringLiteral("Zed"));
    w.fixture().plot(beta, QStringLiteral("B1"));
    w.fixture().plot(beta, QStringLiteral("B2"));
    w.fixture().scene(beta, QStringLiteral("Sc9"));
    start();
    QStringList steps;
    // The lambdas are connected with this object as their context, so they are disconnected when
    // it is destroyed at the end of the test, before the captured locals go.
    QObject listening; // the connections end with the test
    store::Workspace& ws = w.workspace();
    // Reading the type box when this signal fires shows whether the editors already hold the new
    // book's values at that point: "editors Poem" means they do.
    QObject::connect(&ws, &store::Workspace::bookShowing, &listening, [&] { steps << "editors " + text(typeBox); });
    QObject::connect(&ws, &store::Workspace::pickListChanged, &listening, [&](store::PickList list) {
        steps << (list == store::PickList::CastNames   ? "cast names"
                  : list == store::PickList::PlotCodes ? "plot codes"
                                                       : "another pick list");
    });
    QObject::connect(&ws, &store::Workspace::statisticsRecount, &listening, [&] { steps << "statistics"; });
    QObject::connect(&ws.plotTree(), &inkhaven::tree::CodeTree::resetDone, &listening, [&] { steps << "plot tree"; });
    // Logging the scene count when the chapter tree resets shows that the scene view already holds
    // Beta's one scene by then.
    QObject::connect(&ws.chapterTree(), &inkhaven::tree::CodeTree::resetDone, &listening,
                     [&] { steps << QStringLiteral("chapter tree, %1 scene").arg(ws.sectionall().rowCount()); });
    QObject::connect(&ws, &store::Workspace::bookSelected, &listening, [&] { steps << "selected"; });
    // A control offers the book's lists (the Chapter/Scene page's cast drop-down, once built).
    static_cast<void>(ws.pickList(store::PickList::CastNames));

    // Row 1 of the list is Beta, the second book seeded.
    clickRow(1);
    // The expected order: editors first, then both pick lists, statistics, the plot tree, the
    // chapter tree with the new scenes, and "selected" last.
    EXPECT_EQ(steps, (QStringList{"editors Poem", "cast names", "plot codes", "statistics", "plot tree",
                                  "chapter tree, 1 scene", "selected"}));
    EXPECT_EQ(book().integer(QStringLiteral("idx")), beta);
    EXPECT_EQ(text(typeBox), QStringLiteral("Poem"));
    EXPECT_EQ(w.workspace().pickList(store::PickList::CastNames), QStringList{QStringLiteral("Zed")});
    EXPECT_EQ(w.workspace().pickList(store::PickList::PlotCodes),
              (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    ASSERT_EQ(w.workspace().sectionall().rowCount(), 1);
    EXPECT_EQ(w.workspace().sectionall().text(QStringLiteral("no")), QStringLiteral("Sc9"));
    // Selecting a book also brings the editor panel forward in place of the about panel.
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("bookStack"))->currentWidget()->objectName(),
              QStringLiteral("bookpanel"));

    // The navigator selects too; a key released in the list selects the book under its cursor.
    QTest::mouseClick(find<QWidget>(QStringLiteral("bookNavigator"))->findChild<QWidget*>(QStringLiteral("First")),
                      Qt::LeftButton);
    EXPECT_EQ(text(title), QStringLiteral("Alpha"));
    auto* list = find<QListView>(QStringLiteral("bookList"));
    // Focus goes to the list first, so that the Down key moves its cursor to Beta and the key's
    // release selects that book.
    w.enter(list);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(text(title), QStringLiteral("Beta"));
    EXPECT_EQ(text(typeBox), QStringLiteral("Poem"));
}

TEST_F(BookPageTest, EnteringAnEditorSwitchesTheToolbar) {
    // beginsEdit tells whether entering the editor puts the book view into Edit. For the title and
    // subtitle it stays in Browse, although Save is enabled.
    struct Case {
        QString editor;
        bool beginsEdit;
    };
    const Case cases[] = {
        {title, false},
        {QStringLiteral("bookSubTitle"), false},
        {typeBox, true},
        {genreBox, true},
        {QStringLiteral("bookAuthor"), true},
        {QStringLiteral("bookCreate"), true},
        {QStringLiteral("bookSynopsis"), true},
        {QStringLiteral("targetnum"), true},
        {QStringLiteral("DTPJ2"), true},
    };
    w.fixture().book(QStringLiteral("Alpha"));
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor.toStdString());
        // Clicking the current book's row again drops any edit, so each case starts from Browse.
        clickRow(0); // back to browsing
        ASSERT_FALSE(enabled(save));
        auto* editor = find<QWidget>(c.editor);
        // Target and end date sit on the second tab, so that tab is shown first to make them able
        // to take focus.
        if (c.editor == QStringLiteral("targetnum") || c.editor == QStringLiteral("DTPJ2"))
            find<QTabWidget>(QStringLiteral("bookTabs"))->setCurrentIndex(1);
        else
            find<QTabWidget>(QStringLiteral("bookTabs"))->setCurrentIndex(0);
        w.enter(editor);
        EXPECT_TRUE(enabled(save));
        EXPECT_FALSE(enabled(createNew));
        EXPECT_FALSE(enabled(deleteBook));
        EXPECT_EQ(book().state(), c.beginsEdit ? State::Edit : State::Browse);
    }
}

// Selecting the book being changed again drops what was typed.
TEST_F(BookPageTest, SelectingTheSameBookDropsTheEdit) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"));
    start();
    // Typing begins the row's edit, which the next assertion checks before the same row is clicked
    // again.
    typeInto(title, QStringLiteral("Omega"));
    ASSERT_EQ(book().state(), State::Edit);
    clickRow(0);
    EXPECT_EQ(book().state(), State::Browse);
    EXPECT_EQ(text(title), QStringLiteral("Alpha"));
    // The typed title never reached the database; the click dropped it rather than saving it.
    EXPECT_EQ(stored(QStringLiteral("title"), alpha).toString(), QStringLiteral("Alpha"));
}

// Tabbing into the list releases the Tab key there; that is no selection and keeps the edit.
TEST_F(BookPageTest, TabIntoTheListKeepsTheEdit) {
    w.fixture().book(QStringLiteral("Alpha"));
    start();
    typeInto(title, QStringLiteral("Omega"));
    auto* list = find<QListView>(QStringLiteral("bookList"));
    // Focus arriving by Tab, followed by the Tab key's release in the list, must not count as
    // selecting the book under the cursor.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(list, Qt::Key_Tab);
    EXPECT_EQ(book().state(), State::Edit);
    EXPECT_EQ(text(title), QStringLiteral("Omega"));
}

TEST_F(BookPageTest, MovingAwayFromANewBook) {
    struct Case {
        const char* name;
        QString typedTitle;
    };
    const Case cases[] = {{"nothing typed: nothing stored", QString()},
                          {"a typed title: the title only", QStringLiteral("Fresh")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so a book inserted in one case cannot change the row counts of
        // the next.
        WindowFixture fresh;
        fresh.fixture().book(QStringLiteral("Alpha"));
        ASSERT_TRUE(fresh.start());
        fresh.click(createNew);
        auto* titleEdit = fresh.find<QLineEdit>(title);
        // Create New puts the focus in the title editor and resets the combos to their
        // placeholder.
        EXPECT_TRUE(titleEdit->hasFocus());
        EXPECT_EQ(fresh.find<QComboBox>(typeBox)->currentText(), QStringLiteral("<Select>"));
        if (!c.typedTitle.isEmpty())
            QTest::keyClicks(titleEdit, c.typedTitle);
        auto* list = fresh.find<QListView>(QStringLiteral("bookList"));
        // Clicking Alpha's row, row 0, leaves the new book.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());

        EXPECT_EQ(fresh.find<QLineEdit>(title)->text(), QStringLiteral("Alpha"));
        // With nothing typed, leaving the new book inserts nothing: the table still holds only
        // Alpha.
        if (c.typedTitle.isEmpty()) {
            EXPECT_EQ(fresh.fixture().count(QStringLiteral("book")), 1);
            continue;
        }
        // A typed title is inserted on leaving, as the second row, key 2.
        ASSERT_EQ(fresh.fixture().count(QStringLiteral("book")), 2);
        EXPECT_EQ(fresh.fixture().value(QStringLiteral("SELECT title FROM book WHERE idx = 2")).toString(),
                  QStringLiteral("Fresh"));
        // The new row holds the title alone; every other column stays NULL, because editors the
        // author never touched are not written.
        EXPECT_EQ(fresh.fixture().count(QStringLiteral("book"),
                                        QStringLiteral("idx = 2 AND type IS NULL AND genre IS NULL AND createdate IS "
                                                       "NULL AND revisiondate IS NULL AND wctarget IS NULL AND "
                                                       "wccurrent IS NULL AND prjstart IS NULL AND prjend IS NULL")),
                  1)
            << "the unbound editors' values are not written";
    }
}

TEST_F(BookPageTest, SaveWritesEveryEditor) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"), {{"type", "Novel"}, {"wctarget", 10}});
    start();
    typeInto(typeBox, QStringLiteral("Memoir"));
    typeInto(genreBox, QStringLiteral("Noir"));
    typeInto(QStringLiteral("bookAuthor"), QStringLiteral("Kim"));
    // Target and current counts are on the second tab, which must be shown before they can be
    // typed into.
    find<QTabWidget>(QStringLiteral("bookTabs"))->setCurrentIndex(1);
    typeInto(QStringLiteral("targetnum"), QStringLiteral("50000"));
    typeInto(QStringLiteral("currentnum"), QStringLiteral("1234"));
    w.click(save);

    EXPECT_EQ(book().state(), State::Browse);
    EXPECT_TRUE(w.prompter().said.empty());
    EXPECT_EQ(stored(QStringLiteral("type"), alpha).toString(), QStringLiteral("Memoir"));
    EXPECT_EQ(stored(QStringLiteral("genre"), alpha).toString(), QStringLiteral("Noir"));
    EXPECT_EQ(stored(QStringLiteral("author"), alpha).toString(), QStringLiteral("Kim"));
    EXPECT_EQ(stored(QStringLiteral("wctarget"), alpha).toLongLong(), 50000);
    EXPECT_EQ(stored(QStringLiteral("wccurrent"), alpha).toLongLong(), 1234);
    // The project end date was never typed, yet it is stored, because Save writes every editor's
    // value, the date pickers included.
    EXPECT_FALSE(stored(QStringLiteral("prjend"), alpha).toString().isEmpty());
    EXPECT_FALSE(enabled(save));
    EXPECT_TRUE(enabled(createNew));
    EXPECT_TRUE(enabled(deleteBook));
    // Once focus leaves it, 50000 is shown with the current locale's group separator, for example
    // "50,000" in an English locale.
    EXPECT_EQ(text(QStringLiteral("targetnum")),
              QStringLiteral("50") + QLocale().groupSeparator() + QStringLiteral("000"))
        << "shown with thousands separators once left";
}

// Entering "Title" enables Save without beginning the row's edit; Save then begins it itself
// instead of failing with "Dataset not in edit or insert mode".
TEST_F(BookPageTest, SaveAfterEnteringTitleWithoutTyping) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"));
    start();
    w.enter(find<QWidget>(title));
    // Entering the title alone leaves the view in Browse, the state in which a plain post would
    // fail.
    ASSERT_EQ(book().state(), State::Browse);
    w.click(save);
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
    EXPECT_EQ(book().state(), State::Browse);
    // The creation date, never touched, is stored, which shows that Save began the edit and wrote
    // all the editors.
    EXPECT_FALSE(stored(QStringLiteral("createdate"), alpha).isNull()) << "the editors were written";
}

TEST_F(BookPageTest, F4SavesOnlyABookBeingEdited) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"));
    start();

    // Nothing being edited: F4 does nothing.
    w.pressF4();
    EXPECT_EQ(stored(QStringLiteral("type"), alpha), QVariant());

    // A new book is not saved by F4; its Save button saves it.
    w.click(createNew);
    QTest::keyClicks(find<QLineEdit>(title), QStringLiteral("Fresh"));
    w.pressF4();
    // F4 does not insert a new book: the table still holds only Alpha, and the view stays in
    // Insert.
    EXPECT_EQ(w.fixture().count(QStringLiteral("book")), 1);
    EXPECT_EQ(book().state(), State::Insert);
    w.click(save);
    EXPECT_EQ(w.fixture().count(QStringLiteral("book")), 2);
    // The type combo was left on its placeholder, and that text is what gets stored.
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT type FROM book WHERE title = 'Fresh'")).toString(),
              QStringLiteral("<Select>"));

    // An existing book being edited is saved by F4.
    clickRow(0);
    typeInto(genreBox, QStringLiteral("Saga"));
    ASSERT_EQ(book().state(), State::Edit);
    w.pressF4();
    EXPECT_EQ(book().state(), State::Browse);
    EXPECT_EQ(stored(QStringLiteral("genre"), alpha).toString(), QStringLiteral("Saga"));
    EXPECT_FALSE(enabled(save));
}

// The database refusing the write: its message (once), the book still editable, the toolbar
// saying so.
TEST_F(BookPageTest, AFailedPostLeavesTheBookEditable) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"));
    // The trigger makes the database refuse every update of a book row, so the save's post fails.
    ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral(
        "CREATE TRIGGER locked BEFORE UPDATE ON book BEGIN SELECT RAISE(ABORT, 'database is locked'); END;")));
    start();
    typeInto(genreBox, QStringLiteral("Saga"));
    w.click(save);

    // The failure is reported once, with the database's own message in the text.
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said.back().caption, QStringLiteral("Error"));
    EXPECT_TRUE(w.prompter().lastText().contains(QStringLiteral("database is locked")));
    // The view stays in Edit with the typed genre, and the toolbar keeps its editing layout, so
    // the author can try again.
    EXPECT_EQ(book().state(), State::Edit);
    EXPECT_TRUE(enabled(save));
    EXPECT_FALSE(enabled(createNew));
    EXPECT_FALSE(enabled(deleteBook));
    EXPECT_EQ(text(genreBox), QStringLiteral("Saga"));
    // Nothing reached the database: the genre column is still NULL.
    EXPECT_EQ(stored(QStringLiteral("genre"), alpha), QVariant());
}

TEST_F(BookPageTest, DeleteTakesTheBooksRowsAlong) {
    const qint64 doomed = w.fixture().book(QStringLiteral("Doomed"), {{"type", "Novel"}});
    const qint64 kept = w.fixture().book(QStringLiteral("Kept"), {{"type", "Poem"}});
    // Both books get one plot, one character, one chapter and one setting, plus two scenes of
    // three cast rows each: twelve cast rows in all.
    for (qint64 book : {doomed, kept}) {
        w.fixture().plot(book, QStringLiteral("P1"));
        w.fixture().character(book, QStringLiteral("Ann"));
        w.fixture().chapter(book, QStringLiteral("Ch1"));
        w.fixture().setting(book, QStringLiteral("Harbour"));
        for (const QString& code : {QStringLiteral("Sc1"), QStringLiteral("Sc2")}) {
            const qint64 scene = w.fixture().scene(book, code);
            for (const QString& nick : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
                w.fixture().cast(book, scene, nick);
        }
    }
    start();

    // Cancelled: nothing goes.
    w.prompter().confirmAnswers = {false};
    w.click(deleteBook);
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Confirm);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Delete this book?"));
    EXPECT_EQ(w.prompter().said[0].tone, Prompter::Tone::Information);
    // All twelve cast rows remain after the cancelled delete.
    EXPECT_EQ(w.fixture().count(QStringLiteral("section_char")), 12);

    w.prompter().confirmAnswers = {true};
    w.click(deleteBook);
    EXPECT_EQ(w.fixture().count(QStringLiteral("book")), 1);
    // No row keyed to the deleted book remains in any of these five tables.
    for (const char* table : {"Plot", "chars", "chapter", "sectionx", "section_char"})
        EXPECT_EQ(w.fixture().count(QString::fromLatin1(table), QStringLiteral("bookID = ?"), {doomed}), 0) << table;
    // Kept's two scenes times three cast rows give the six that remain.
    EXPECT_EQ(w.fixture().count(QStringLiteral("section_char")), 6) << "only the deleted book's six cast rows go";
    EXPECT_EQ(w.fixture().count(QStringLiteral("setting"), QStringLiteral("BookID = ?"), {doomed}), 1)
        << "settings stay";
    // The remaining book is shown whole.
    EXPECT_EQ(text(title), QStringLiteral("Kept"));
    EXPECT_EQ(text(typeBox), QStringLiteral("Poem"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("bookpanel"))->isEnabled());

    // The last book: list and editor disabled, nothing left to delete.
    w.prompter().confirmAnswers = {true};
    w.click(deleteBook);
    EXPECT_EQ(w.fixture().count(QStringLiteral("book")), 0);
    EXPECT_FALSE(find<QListView>(QStringLiteral("bookList"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("bookpanel"))->isEnabled());
    EXPECT_FALSE(enabled(deleteBook));
    EXPECT_TRUE(enabled(createNew));
}

// After a delete no editor holds a value of the deleted book for a save to write elsewhere.
TEST_F(BookPageTest, ASaveAfterDeleteNeverWritesTheDeletedBook) {
    // Both books carry distinct values in every field checked, so a value left over from Doomed
    // would be seen in Kept's row.
    w.fixture().book(
        QStringLiteral("Doomed"),
        {{"type", "Novel"}, {"genre", "Horror"}, {"createdate", "2001-01-01 00:00:00"}, {"wctarget", 999}});
    const qint64 kept = w.fixture().book(
        QStringLiteral("Kept"),
        {{"type", "Poem"}, {"genre", "Lyric"}, {"createdate", "2002-02-02 00:00:00"}, {"wctarget", 5}});
    start();
    w.prompter().confirmAnswers = {true};
    w.click(deleteBook);
    // Only the author is typed. Every other field Save writes must come from Kept, as the editors
    // were refilled after the delete.
    typeInto(QStringLiteral("bookAuthor"), QStringLiteral("Kim"));
    w.click(save);

    EXPECT_EQ(stored(QStringLiteral("type"), kept).toString(), QStringLiteral("Poem"));
    EXPECT_EQ(stored(QStringLiteral("genre"), kept).toString(), QStringLiteral("Lyric"));
    EXPECT_EQ(stored(QStringLiteral("createdate"), kept).toString(), QStringLiteral("2002-02-02 00:00:00"));
    EXPECT_EQ(stored(QStringLiteral("wctarget"), kept).toLongLong(), 5);
    EXPECT_EQ(stored(QStringLiteral("author"), kept).toString(), QStringLiteral("Kim"));
}

TEST_F(BookPageTest, RecordTextPassesThroughTheReportArea) {
    w.fixture().book(QStringLiteral("Alpha"), {{"type", "Novel"},
                                               {"wctarget", 900},
                                               {"filelink", "/home/writer/alpha.doc"},
                                               {"synopsis", "First line.\nSecond line."}});
    start();
    auto* report = find<QPlainTextEdit>(QStringLiteral("Memo1"));
    report->setPlainText(QStringLiteral("A book report"));
    // The title is typed but not saved, and the copied text shows the typed value, not the stored
    // one.
    typeInto(title, QStringLiteral("Alpha Two")); // unsaved editor values are part of it

    w.click(copy);
    const QString copied = QGuiApplication::clipboard()->text();
    // Lines are joined with CR LF, beginning with Type and then Title.
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Type: Novel\r\nTitle: Alpha Two\r\n"))) << copied.toStdString();
    // No current count was seeded, so its line carries an empty value.
    EXPECT_TRUE(copied.contains(QStringLiteral("\r\nWord Count Target: 900\r\nWord Count Current: \r\n")));
    EXPECT_TRUE(copied.contains(QStringLiteral("\r\nExternal File: /home/writer/alpha.doc\r\n")));
    // The synopsis goes last, under its own heading, and its line breaks become CR LF too.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Synopsis :\r\nFirst line.\r\nSecond line.\r\n")));
    // Copying clears whatever the report area showed.
    EXPECT_EQ(report->toPlainText(), QString()) << "the report shown there is gone";
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Information);
    EXPECT_EQ(w.prompter().said[0].tone, Prompter::Tone::Information);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Record Copied to Clipboard!"));
}

TEST_F(BookPageTest, LinkingOpeningAndRemovingAFile) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"));
    // A real file in the temporary folder, so that opening the link finds it.
    const QString draft = w.folder().file(QStringLiteral("draft.txt"));
    {
        QFile file(draft);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Some words.");
    }
    start();

    // The prompter answers the file dialog with the draft's path.
    w.prompter().openFileNames = {draft};
    w.click(linkButton);
    // The link is stored at once, without Save; the view stays in Browse and Save stays off.
    EXPECT_EQ(stored(QStringLiteral("filelink"), alpha).toString(), draft);
    ASSERT_EQ(w.prompter().fileFilters.size(), 1);
    // The dialog's filter begins with the document, rich text and plain text patterns.
    EXPECT_TRUE(w.prompter().fileFilters[0].startsWith(QStringLiteral("*.doc;*.rtf;*.txt")));
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QString()) << "the label waits for the book to be shown again";
    EXPECT_EQ(book().state(), State::Browse);
    EXPECT_FALSE(enabled(save));

    // Showing the book again fills the label, with the file's name only, not its path.
    clickRow(0);
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QStringLiteral("draft.txt"));

    // A linked file that exists is handed to the desktop.
    w.click(linkButton);
    EXPECT_EQ(w.prompter().openedDocuments, QStringList{draft});

    // Removing the link shows "No Link" and clears the stored path, with no message.
    w.click(removeLinkButton);
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QStringLiteral("No Link"));
    EXPECT_EQ(stored(QStringLiteral("filelink"), alpha).toString(), QString());
    EXPECT_TRUE(w.prompter().said.empty());

    // A link to a file that has gone stays, with a red message.
    ASSERT_TRUE(w.fixture().database().execScript(QStringLiteral("UPDATE book SET filelink = '/nowhere/lost.doc'")));
    ASSERT_TRUE(store::refreshtable(book()));
    clickRow(0);
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QStringLiteral("lost.doc"));
    // Opening a link to a missing file gives one refusal naming the full path, and the stored link
    // is kept.
    w.click(linkButton);
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].tone, Prompter::Tone::Refusal);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("File /nowhere/lost.doc not found!"));
    EXPECT_EQ(stored(QStringLiteral("filelink"), alpha).toString(), QStringLiteral("/nowhere/lost.doc"));
}

TEST_F(BookPageTest, ProgressFollowsCurrentAndTheEndDate) {
    // Fixes the page's notion of now at noon on 11 June 2024 for as long as this object lives.
    const FixedClock clock(QDateTime(QDate(2024, 6, 11), QTime(12, 0)));
    w.fixture().book(QStringLiteral("Alpha"), {{"wctarget", 900},
                                               {"wccurrent", 123},
                                               {"prjstart", "2024-06-01 19:00:00"},
                                               {"prjend", "2024-07-01 19:00:00"}});
    start();
    find<QTabWidget>(QStringLiteral("bookTabs"))->setCurrentIndex(1);
    auto* words = find<QProgressBar>(QStringLiteral("Gauge1"));
    auto* schedule = find<QProgressBar>(QStringLiteral("Gauge2"));
    // From 1 June 19:00 to 1 July 19:00 is 30 days.
    EXPECT_EQ(text(QStringLiteral("Label74")), QStringLiteral("30 days"));
    // From noon on 11 June to 19:00 on 1 July is 20 days and 7 hours, shown as 20 days left.
    EXPECT_EQ(text(QStringLiteral("Label78")), QStringLiteral("20 days left"));
    EXPECT_EQ(schedule->value(), 33);
    EXPECT_FALSE(schedule->property("late").toBool());

    // "Current" recomputes at once; "Target" alone waits for the next change of "Current".
    typeInto(QStringLiteral("currentnum"), QStringLiteral("450"));
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("450 words left"));
    EXPECT_EQ(words->value(), 50);
    // A new target alone does not update the figures: the label still shows the old 450.
    typeInto(QStringLiteral("targetnum"), QStringLiteral("1000"));
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("450 words left"));
    // The next change of the current count uses the new target: 1000 minus 500 gives 500.
    typeInto(QStringLiteral("currentnum"), QStringLiteral("500"));
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("500 words left"));

    // The start date alone recomputes nothing.
    auto* start = find<QDateTimeEdit>(QStringLiteral("DTPJ1"));
    w.enter(start);
    start->setCurrentSection(QDateTimeEdit::DaySection);
    // Up in the day section moves the start date from 1 to 2 June, and the day count stays 30.
    QTest::keyClick(start, Qt::Key_Up);
    EXPECT_EQ(start->date(), QDate(2024, 6, 2));
    EXPECT_EQ(text(QStringLiteral("Label74")), QStringLiteral("30 days"));

    // An end date moved into the past: days late, red and full.
    auto* end = find<QDateTimeEdit>(QStringLiteral("DTPJ2"));
    w.enter(end);
    end->setCurrentSection(QDateTimeEdit::MonthSection);
    // Down in the month section moves the end date from 1 July to 1 June, before today.
    QTest::keyClick(end, Qt::Key_Down);
    ASSERT_EQ(end->date(), QDate(2024, 6, 1));
    EXPECT_EQ(text(QStringLiteral("Label74")), QStringLiteral("1 days"));
    // From 19:00 on 1 June to noon on 11 June is 9 days and 17 hours, shown as 9 days late.
    EXPECT_EQ(text(QStringLiteral("Label78")), QStringLiteral("9 days late"));
    // A late schedule fills the gauge, sets its "late" property and turns it red.
    EXPECT_EQ(schedule->value(), 100);
    EXPECT_TRUE(schedule->property("late").toBool());
    EXPECT_TRUE(schedule->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));

    // Saved: the full date-times of the pickers, their time of day kept.
    w.click(save);
    // Both pickers keep the 19:00 time of day from the stored values.
    EXPECT_EQ(stored(QStringLiteral("prjstart"), 1).toString(), QStringLiteral("2024-06-02 19:00:00"));
    EXPECT_EQ(stored(QStringLiteral("prjend"), 1).toString(), QStringLiteral("2024-06-01 19:00:00"));
    EXPECT_EQ(stored(QStringLiteral("wctarget"), 1).toLongLong(), 1000);
}

// Create New: no words, the schedule from today, and none of the previous book's figures.
TEST_F(BookPageTest, CreateNewStartsFromToday) {
    const FixedClock clock(QDateTime(QDate(2024, 6, 11), QTime(12, 0)));
    w.fixture().book(QStringLiteral("Alpha"), {{"wctarget", 900},
                                               {"wccurrent", 123},
                                               {"prjstart", "2024-06-01 19:00:00"},
                                               {"prjend", "2024-07-01 19:00:00"},
                                               {"filelink", "/home/writer/alpha.doc"}});
    start();
    find<QTabWidget>(QStringLiteral("bookTabs"))->setCurrentIndex(1);
    w.click(createNew);

    // Create New brings the data tab to the front, although the second tab was showing.
    EXPECT_EQ(find<QTabWidget>(QStringLiteral("bookTabs"))->currentWidget()->objectName(), QStringLiteral("dataTab"));
    EXPECT_EQ(book().state(), State::Insert);
    EXPECT_EQ(text(title), QString());
    EXPECT_EQ(find<QDateTimeEdit>(QStringLiteral("bookCreate"))->date(), QDate(2024, 6, 11));
    EXPECT_EQ(find<QDateTimeEdit>(QStringLiteral("bookRevision"))->date(), QDate(2024, 6, 11));
    // The start picker takes today's date but keeps its own time of day, 19:00.
    EXPECT_EQ(find<QDateTimeEdit>(QStringLiteral("DTPJ1"))->dateTime(), QDateTime(QDate(2024, 6, 11), QTime(19, 0)))
        << "the picker keeps its time of day";
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("currentnum"))->text(), QStringLiteral("0"));
    // Without figures, the labels show their captions in place of counts.
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("Words Left"));
    EXPECT_EQ(text(QStringLiteral("Label78")), QStringLiteral("Days Left"));
    EXPECT_EQ(text(QStringLiteral("bookLinkLabel")), QString());
    // The new book has no scenes, so the scene view is empty.
    EXPECT_EQ(w.workspace().sectionall().rowCount(), 0);
    EXPECT_TRUE(enabled(save));
    EXPECT_FALSE(enabled(createNew));
    EXPECT_FALSE(enabled(deleteBook));
}

TEST_F(BookPageTest, ThePageShownAgain) {
    w.fixture().book(QStringLiteral("Alpha"));
    start();
    // Entering the genre box begins an edit, which the click on Save then posts.
    w.enter(find<QWidget>(genreBox));
    w.click(save);
    // Going to another page and back leaves the toolbar as it was after the save: Save off, Create
    // New and Delete on.
    w.showPage(QStringLiteral("TabSheet2"));
    w.showPage(QStringLiteral("TabSheet1"));
    EXPECT_FALSE(enabled(save));
    EXPECT_TRUE(enabled(createNew));
    EXPECT_TRUE(enabled(deleteBook));

    // A new book left unsaved on another page can still be saved when the author comes back.
    w.click(createNew);
    w.showPage(QStringLiteral("TabSheet2"));
    w.showPage(QStringLiteral("TabSheet1"));
    EXPECT_TRUE(enabled(save));
    EXPECT_FALSE(enabled(createNew));
}

// A count delivered for the book (the count button): the book is being changed, "Current"
// shows the count with separators and the figures follow; nothing is stored before Save.
TEST_F(BookPageTest, ADeliveredWordCountAwaitsSave) {
    const qint64 alpha = w.fixture().book(QStringLiteral("Alpha"), {{"wctarget", 4000}, {"wccurrent", 100}});
    start();
    auto* page = qobject_cast<inkhaven::book::BookPage*>(w.window().page(QStringLiteral("TabSheet1")));
    ASSERT_NE(page, nullptr);
    // Called directly, as the count button would deliver the count.
    page->applyWordCount(2000);

    EXPECT_EQ(book().state(), State::Edit);
    EXPECT_TRUE(enabled(save));
    EXPECT_FALSE(enabled(createNew));
    // 2000 is shown with the current locale's group separator.
    EXPECT_EQ(text(QStringLiteral("currentnum")),
              QStringLiteral("2") + QLocale().groupSeparator() + QStringLiteral("000"));
    // 4000 minus 2000 gives 2000 words left, and 2000 of 4000 fills the gauge to 50.
    EXPECT_EQ(text(QStringLiteral("Label79")), QStringLiteral("2000 words left"));
    EXPECT_EQ(find<QProgressBar>(QStringLiteral("Gauge1"))->value(), 50);
    // The database still holds 100. The count is written only by F4, which works here because the
    // count put the book into Edit.
    EXPECT_EQ(stored(QStringLiteral("wccurrent"), alpha).toLongLong(), 100);
    w.pressF4();
    EXPECT_EQ(stored(QStringLiteral("wccurrent"), alpha).toLongLong(), 2000);
}

// Clicking the new book's own row in the list shows it without taking away its Save.
TEST_F(BookPageTest, ANewBookSelectedInTheListCanStillBeSaved) {
    w.fixture().book(QStringLiteral("Alpha"));
    start();
    w.click(createNew);
    QTest::keyClicks(find<QLineEdit>(title), QStringLiteral("Fresh"));
    // After Create New, the list shows the new book as row 1, below Alpha, and clicking it keeps
    // the Insert and the typed title.
    clickRow(1);
    EXPECT_EQ(book().state(), State::Insert);
    EXPECT_EQ(text(title), QStringLiteral("Fresh"));
    w.click(save);
    // Save inserts the new book exactly once.
    EXPECT_EQ(w.fixture().count(QStringLiteral("book"), QStringLiteral("title = 'Fresh'")), 1);
}
