/*
 * Drives the Configure dialog on the real main window over a fresh database: label and selector
 * fonts and colours applied at once but stored only on Save, the messages for a missing or
 * unreadable config row at start-up, the list-item grid with its length limit and delete
 * confirmation, the maintenance tabs revealed by hovering Update, the browser's view choice, and
 * the tree-text check. The Configure fixture wraps WindowFixture; tests change config rows through
 * setConfig before w.start(), open the dialog through the Customize1 button and reach its children
 * by object name. The TestPrompter stands in for the program's dialogs: tests queue the fonts,
 * colours and confirm answers it hands out and read what it said.
 */
#include "custom/configuredialog.h"
#include "custom/storedlook.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "support/windowfixture.h"
#include "ui/appearance.h"
#include "ui/recordlist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace app = inkhaven::app;
namespace custom = inkhaven::custom;
namespace store = inkhaven::store;
namespace ui = inkhaven::ui;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::WindowFixture;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Reads a role from the widget's own palette, which is where applied colours land.
QColor textColour(const QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }

// The real window on a fresh database, with its Configure dialog at hand.
class Configure : public ::testing::Test {
protected:
    WindowFixture w;

    // Only has effect if called before w.start(), since the window reads config at start-up. The
    // column is spliced into the SQL; the item and value are bound.
    void setConfig(const char* item, const char* column, const QVariant& value) {
        store::Statement update = w.fixture().database().prepare(
            QStringLiteral("UPDATE config SET [%1] = ? WHERE itemcode = ?").arg(QString::fromLatin1(column)));
        update.bind(1, value);
        update.bind(2, QString::fromLatin1(item));
        ASSERT_TRUE(update.exec());
    }
    QVariant stored(const char* item, const char* column) {
        return w.fixture().value(
            QStringLiteral("SELECT [%1] FROM config WHERE itemcode = ?").arg(QString::fromLatin1(column)),
            {QString::fromLatin1(item)});
    }
    custom::ConfigureDialog& dialog() { return *w.window().configureDialog(); }
    // On a missing child the failure names it and the test goes on; the pointer returned is
    // whatever findChild found.
    template <typename T> T* inDialog(const QString& name) {
        T* child = dialog().findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    void clickInDialog(const QString& name) { QTest::mouseClick(inDialog<QAbstractButton>(name), Qt::LeftButton); }
    // Waits until the dialog is exposed so its children can take clicks.
    void openDialog() {
        w.click(QStringLiteral("Customize1"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    }
    // Shows a tab of the dialog as the author would, the hidden ones revealed first.
    void showTab(const QString& name) {
        // The move event is sent straight to Update with exactly Ctrl and Alt held and no button,
        // the one combination that reveals the maintenance tabs, before switching to the tab's
        // widget.
        auto* update = inDialog<QPushButton>(QStringLiteral("Button12"));
        const QPointF at(update->rect().center());
        QMouseEvent move(QEvent::MouseMove, at, update->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::ControlModifier | Qt::AltModifier);
        QApplication::sendEvent(update, &move);
        inDialog<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentWidget(inDialog<QWidget>(name));
    }
    QLabel* caption(const QString& name) { return w.find<QLabel>(name); }
    // Types text into a grid cell and commits it as the author does.
    void typeIntoCell(QTableView* grid, int row, int column, const QString& text) {
        // F2 opens the cell editor, which sits as a QLineEdit under the grid's viewport; Return
        // then commits the typed text.
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "the cell is being edited";
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits the cell once the key has been handled.
        QCoreApplication::processEvents();
    }
};

} // namespace

// Labels: a font whose own colour is red shows red at once; the stored labels colour (blue)
// wins again at the next start; the bold italic choice is stored as 3.
TEST_F(Configure, LabelsFontAndColourAcrossARestart) {
    // label's fontcolor is set to red and its bgcolor to blue, so the test can tell which of the
    // two a caption shows.
    setConfig("label", "fontcolor", custom::storedFromColour(red));
    setConfig("label", "bgcolor", custom::storedFromColour(blue));
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
    QLabel* title = caption(QStringLiteral("titleCaption"));
    // At start-up the captions' text takes the stored labels colour, blue, not the font's own
    // colour.
    EXPECT_EQ(textColour(title, QPalette::WindowText), blue);

    QFont chosen(QStringLiteral("DejaVu Serif"), 11);
    chosen.setBold(true);
    chosen.setItalic(true);
    // The queued font is what the prompter hands back when labelsFontButton asks for a font.
    w.prompter().fonts.push_back(chosen);
    openDialog();
    clickInDialog(QStringLiteral("labelsFontButton"));
    // Right after the font choice the captions show the font's own colour, red, in place of the
    // labels colour.
    EXPECT_EQ(textColour(title, QPalette::WindowText), red) << "the font brings its own colour";
    EXPECT_TRUE(title->font().bold() && title->font().italic());
    EXPECT_TRUE(caption(QStringLiteral("LabelCharNickname"))->font().italic()) << "captions of every page";
    // The change is only applied, not stored; the fresh row still holds "0" until Save.
    EXPECT_EQ(stored("label", "fontstyle"), QVariant(QStringLiteral("0"))) << "nothing stored before Save";
    clickInDialog(QStringLiteral("saveButton"));
    // Bold 1 plus italic 2 gives the stored text "3".
    EXPECT_EQ(stored("label", "fontstyle"), QVariant(QStringLiteral("3")));
    EXPECT_EQ(stored("label", "fontsize").toInt(), 11);

    // The next start, on the same working database.
    w.window().close();
    store::Workspace workspace;
    workspace.setProgramFolder(w.folder().path());
    TestPrompter prompter;
    // A new workspace and prompter, so nothing from the first window is reused; startUp reads the
    // stored rows again.
    app::MainWindow again(workspace, prompter);
    ASSERT_TRUE(again.startUp());
    auto* titleAgain = again.findChild<QLabel*>(QStringLiteral("titleCaption"));
    // After the restart the stored labels colour, blue, is shown again, not the red of the font's
    // colour.
    EXPECT_EQ(textColour(titleAgain, QPalette::WindowText), blue);
    EXPECT_TRUE(titleAgain->font().bold() && titleAgain->font().italic());
    EXPECT_TRUE(prompter.said.empty());
}

// Without the "label" row: "Not found!" once at start-up and once on save, the captions keep the
// desktop's font, and the other groups are applied.
TEST_F(Configure, DatabaseWithoutTheLabelRow) {
    // Deleted through the fixture before start-up, so the window never sees the row.
    ASSERT_TRUE(w.fixture().database().prepare(QStringLiteral("DELETE FROM config WHERE itemcode = 'label'")).exec());
    setConfig("form", "fontsize", 15);
    ASSERT_TRUE(w.start());
    // Exactly one message at start-up, with no icon, even though several label settings are
    // affected.
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("Not found!"));
    EXPECT_EQ(w.prompter().said[0].icon, ui::Prompter::Icon::None);
    // The captions keep the application's font because no label row was read.
    EXPECT_EQ(caption(QStringLiteral("titleCaption"))->font().family(), QApplication::font().family());
    EXPECT_EQ(w.window().font().pointSize(), 15) << "the form row is still applied";
    // Cleared so the count after Save covers only what Save said.
    w.prompter().clear();
    openDialog();
    clickInDialog(QStringLiteral("saveButton"));
    EXPECT_EQ(w.prompter().said.size(), 1u);
    EXPECT_TRUE(w.prompter().saidText(QStringLiteral("Not found!")));
}

// A value that cannot be read: an error, nothing applied, and the program goes on.
TEST_F(Configure, UnreadableValueIsReportedAndStartUpGoesOn) {
    // fontstyle "abc" is unreadable; form comes after label in the reading, so its fontsize of 15
    // must not be applied.
    setConfig("label", "fontstyle", QStringLiteral("abc"));
    setConfig("form", "fontsize", 15);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].icon, ui::Prompter::Icon::Error);
    // The error message quotes the bad value.
    EXPECT_TRUE(w.prompter().said[0].text.contains(QStringLiteral("abc")));
    EXPECT_NE(w.window().font().pointSize(), 15);
    // The workspace stays open after the error.
    EXPECT_TRUE(w.workspace().isOpen());
}

// The record lists take the Selectors colours at once, also a page built after the choice;
// a stored named colour shows as this desktop's own.
TEST_F(Configure, RecordListsFollowTheSelectorsColours) {
    // Stored as the named Window colour; on screen it must match this desktop's Base colour.
    setConfig("bookselect", "gridcolor", custom::storedSystemColour(custom::SystemColour::Window));
    ASSERT_TRUE(w.start());
    auto* books = w.find<QListView>(QStringLiteral("bookList"));
    EXPECT_EQ(books->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // Handed out in order: the first to the grid colour button, the second to the selector colour
    // button, so the click order below matters.
    w.prompter().colours.push_back(QColor(10, 20, 30));
    w.prompter().colours.push_back(QColor(200, 210, 220));
    openDialog();
    clickInDialog(QStringLiteral("gridColorButton"));
    clickInDialog(QStringLiteral("selectorColorButton"));
    for (const char* name : {"bookList", "CharacterList", "SettingList"}) {
        auto* list = w.find<QListView>(QString::fromLatin1(name));
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(10, 20, 30)) << name;
        // The selector colour is checked in the Inactive group, the one a list shows while the
        // dialog has the focus.
        EXPECT_EQ(list->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(200, 210, 220)) << name;
    }

    // A page added later, with a record list of its own.
    class LatePage : public ui::Page {
    public:
        // The page builds its own record list over the ideas table and a caption, to check that a
        // page added after the choice takes the current colours and caption font.
        LatePage(ui::PageContext& context) : ui::Page(context) {
            list = new QListView(this);
            new ui::RecordList(list, context.workspace.ideas(), QStringLiteral("Title"));
            auto* label = new QLabel(QStringLiteral("Category"), this);
            label->setObjectName(QStringLiteral("lateCaption"));
        }
        QString caption() const override { return QStringLiteral("Late"); }
        QListView* list;
    };
    // Added after the colours were chosen; addPage must apply them to the new page.
    auto* late = new LatePage(w.window().pageContext());
    w.window().addPage(late);
    EXPECT_EQ(late->list->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(caption(QStringLiteral("lateCaption"))->font(), caption(QStringLiteral("titleCaption"))->font());

    // Not saved: the stored colour stays.
    EXPECT_EQ(stored("bookselect", "gridcolor").toLongLong(), custom::storedSystemColour(custom::SystemColour::Window));
    clickInDialog(QStringLiteral("saveButton"));
    // Save stores the grid colour in gridcolor and the selector colour in bgcolor of the
    // bookselect row.
    EXPECT_EQ(stored("bookselect", "gridcolor").toLongLong(), custom::storedFromColour(QColor(10, 20, 30)));
    EXPECT_EQ(stored("bookselect", "bgcolor").toLongLong(), custom::storedFromColour(QColor(200, 210, 220)));
}

// A genre typed into the list items reaches the Book page's Genre drop-down only after "Update".
TEST_F(Configure, ListItemReachesTheDropDownsAfterUpdate) {
    ASSERT_TRUE(w.start());
    openDialog();
    showTab(QStringLiteral("TabSheet2"));
    auto* grid = inDialog<QTableView>(QStringLiteral("DBGrid1"));
    // Fifteen columns, the seventh headed Genre, and the fourth set to a width of 94.
    ASSERT_EQ(grid->model()->columnCount(), 15);
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Genre"));
    EXPECT_EQ(grid->columnWidth(3), 94);
    EXPECT_EQ(w.workspace().ddlist().currentRow(), 0) << "shown on its first row";
    // Insert adds a row at the end, so the new row is the last one; Post then writes it to
    // Listdata.
    QTest::mouseClick(
        dialog().findChild<QWidget*>(QStringLiteral("DBNavigator1"))->findChild<QToolButton*>(QStringLiteral("Insert")),
        Qt::LeftButton);
    const int row = grid->model()->rowCount() - 1;
    typeIntoCell(grid, row, 6, QStringLiteral("Solarpunk"));
    QTest::mouseClick(
        dialog().findChild<QWidget*>(QStringLiteral("DBNavigator1"))->findChild<QToolButton*>(QStringLiteral("Post")),
        Qt::LeftButton);
    EXPECT_EQ(w.fixture().count(QStringLiteral("Listdata"), QStringLiteral("genre = ?"), {QStringLiteral("Solarpunk")}),
              1);

    auto* genre = w.find<QComboBox>(QStringLiteral("ComboBox13"));
    // The drop-down is filled from the list items only when Update (Button12) is clicked, not when
    // a row is posted.
    EXPECT_EQ(genre->findText(QStringLiteral("Solarpunk")), -1) << "not before Update";
    clickInDialog(QStringLiteral("Button12"));
    EXPECT_NE(genre->findText(QStringLiteral("Solarpunk")), -1);
}

// A value longer than its column is refused with a message and nothing is cut or stored.
TEST_F(Configure, TooLongListItemIsRefused) {
    ASSERT_TRUE(w.start());
    openDialog();
    showTab(QStringLiteral("TabSheet2"));
    auto* grid = inDialog<QTableView>(QStringLiteral("DBGrid1"));
    // Kept to show that the refused text leaves the cell as it was.
    const QString before = grid->model()->index(0, 6).data().toString();
    // 256 characters, one more than the 255 the refusal names.
    typeIntoCell(grid, 0, 6, QString(256, QLatin1Char('g')));
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_EQ(w.prompter().said.back().tone, ui::Prompter::Tone::Refusal);
    EXPECT_TRUE(w.prompter().lastText().contains(QStringLiteral("255"))) << w.prompter().lastText().toStdString();
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), before);
    // The refused edit leaves nothing pending in the list items.
    EXPECT_FALSE(w.workspace().ddlist().isModified());
}

// The grid's own delete asks first; Cancel keeps the row.
TEST_F(Configure, GridDeleteAsksFirst) {
    // Inserted before start-up so the category grid has a row to delete.
    w.fixture().insert(QStringLiteral("idea_category"), {{QStringLiteral("category"), QStringLiteral("Dreams")}});
    ASSERT_TRUE(w.start());
    openDialog();
    showTab(QStringLiteral("TabSheet4"));
    auto* grid = inDialog<QTableView>(QStringLiteral("DBGrid3"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Category"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The first Ctrl+Delete is answered Cancel and the second OK, so the row must survive the
    // first press and go on the second.
    w.prompter().confirmAnswers = {false, true};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.fixture().count(QStringLiteral("idea_category")), 1);
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Delete record?"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.fixture().count(QStringLiteral("idea_category")), 0);
}

// Only exactly Ctrl and Alt, without a mouse button, over "Update" reveals the maintenance tabs.
TEST_F(Configure, MaintenanceTabsRevealedByCtrlAltOnly) {
    ASSERT_TRUE(w.start());
    openDialog();
    auto* update = inDialog<QPushButton>(QStringLiteral("Button12"));
    auto* tabs = inDialog<QTabWidget>(QStringLiteral("PageControl1"));
    // The move carries no button of its own; buttons is the set held during the move and modifiers
    // the keys held.
    const auto hover = [update](Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
        const QPointF at(update->rect().center());
        QMouseEvent move(QEvent::MouseMove, at, update->mapToGlobal(at), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(update, &move);
    };
    // Extra Shift, a held left button, Ctrl alone and no keys: none of these may reveal the tabs.
    const struct {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
    } noReveal[] = {
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::NoButton},
        {Qt::ControlModifier | Qt::AltModifier, Qt::LeftButton},
        {Qt::ControlModifier, Qt::NoButton},
        {Qt::NoModifier, Qt::NoButton},
    };
    for (const auto& c : noReveal) {
        hover(c.modifiers, c.buttons);
        EXPECT_FALSE(dialog().maintenanceTabsShown()) << int(c.modifiers) << " " << int(c.buttons);
    }
    EXPECT_FALSE(tabs->isTabVisible(2));
    hover(Qt::ControlModifier | Qt::AltModifier, Qt::NoButton);
    // Both hidden tabs, at index 2 and 4, appear with the one exact hover.
    EXPECT_TRUE(tabs->isTabVisible(2) && tabs->isTabVisible(4));
}

// The browser shows the chosen view, the main window's own.
TEST_F(Configure, BrowserSwitchesToTheChosenView) {
    // One book with one chapter, so the book view has one row and the chapter view shows Ch1.
    const qint64 book = w.fixture().book(QStringLiteral("Dune"));
    w.fixture().chapter(book, QStringLiteral("Ch1"));
    ASSERT_TRUE(w.start());
    openDialog();
    showTab(QStringLiteral("TabSheet3"));
    auto* grid = inDialog<QTableView>(QStringLiteral("DBGrid2"));
    auto* choice = inDialog<QComboBox>(QStringLiteral("cb"));
    // No view is chosen at first; the box shows its placeholder and the grid shows the book view.
    EXPECT_EQ(choice->currentText(), QString());
    EXPECT_EQ(choice->placeholderText(), QStringLiteral("<Select>"));
    EXPECT_EQ(grid->model()->rowCount(), 1) << "the book view until a choice is made";
    // cbChange is called with the index of the chosen text, switching the grid's view directly.
    dialog().cbChange(choice->findText(QStringLiteral("chapter")));
    // Reads column 2 when the view has more than two columns, else column 0, where the chapter
    // title is expected.
    EXPECT_EQ(grid->model()->index(0, grid->model()->columnCount() > 2 ? 2 : 0).data().toString(),
              QStringLiteral("Ch1"));
    dialog().cbChange(choice->findText(QStringLiteral("section char")));
    // The section char view depends on the current scene, and none is current, so it is empty.
    EXPECT_EQ(grid->model()->rowCount(), 0) << "no scene is current";
}

// The tree texts are stored only while they read as trees; a bad line is named.
TEST_F(Configure, TreeTextThatCannotBeReadIsNotStored) {
    const qint64 book = w.fixture().book(QStringLiteral("Dune"));
    // Stored with CRLF line ends, while the memo shows LF ends.
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch1\r\n\tSc1\r\n"));
    ASSERT_TRUE(w.start());
    openDialog();
    showTab(QStringLiteral("TabSheet5"));
    auto* box = inDialog<QPlainTextEdit>(QStringLiteral("DBMemo2"));
    EXPECT_EQ(box->toPlainText(),
              QStringLiteral("Ch1\r\n\tSc1\r\n").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The cursor lands at the start of an empty third line; three tabs make that line two levels
    // deeper than Sc1's line, which the check refuses.
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, QStringLiteral("Sc2"));
    ASSERT_TRUE(box->toPlainText().endsWith(QStringLiteral("\t\t\tSc2"))) << box->toPlainText().toStdString();
    auto* post =
        dialog().findChild<QWidget*>(QStringLiteral("DBNavigator4"))->findChild<QToolButton*>(QStringLiteral("Post"));
    QTest::mouseClick(post, Qt::LeftButton);
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_TRUE(w.prompter().lastText().startsWith(QStringLiteral("Line 3 "))) << w.prompter().lastText().toStdString();
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT treeplotsection FROM book")).toString(),
              QStringLiteral("Ch1\r\n\tSc1\r\n"));

    // Home then Delete removes one tab, leaving the line one level under Sc1's, so the next Post
    // is stored.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::mouseClick(post, Qt::LeftButton);
    EXPECT_TRUE(w.fixture()
                    .value(QStringLiteral("SELECT treeplotsection FROM book"))
                    .toString()
                    .endsWith(QStringLiteral("\t\tSc2")));
}
