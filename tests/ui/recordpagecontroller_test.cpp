/*
 * Tests the record page controller through a minimal page whose toolbar actions, F4, focus and
 * view moves are driven while the ideas table and the title editor are checked afterwards.
 * TitlePage wires a list, one line edit inside an editor container and a four-action toolbar into
 * a RecordPageController over the workspace's ideas view. The page also acts as the RecordEditors
 * whose private overrides the controller calls to fill, collect, reset and copy. TitlePageWindow
 * seeds the table, starts the window, adds and shows the page, and reads back the toolbar state
 * and the stored titles.
 */
#include "store/tableview.h"
#include "store/workspace.h"
#include "support/windowfixture.h"
#include "ui/recordpagecontroller.h"
#include "ui/recordtoolbar.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ui = inkhaven::ui;
using inkhaven::testing::WindowFixture;

namespace {

// The smallest record page: the ideas (which belong to no book) in a list, one unbound
// editor for the title, and the record toolbar.
class TitlePage : public ui::Page, private ui::RecordEditors {
public:
    explicit TitlePage(ui::PageContext& context) : ui::Page(context) {
        setObjectName(QStringLiteral("TitlePage"));
        auto* layout = new QVBoxLayout(this);
        auto* list = new QListView(this);
        // The title edit sits inside this container, which the controller gets as the editor; the
        // first test expects it disabled while the table is empty.
        editor = new QWidget(this);
        title = new QLineEdit(editor);
        auto* bar = new QToolBar(this);
        layout->addWidget(list);
        layout->addWidget(editor);
        layout->addWidget(bar);
        ui::RecordPageControls controls;
        controls.list = list;
        controls.listColumn = QStringLiteral("Title");
        controls.toolBar = bar;
        // Actions are added as Create New, Delete, Save, Copy; toolbar() below reads only the
        // first three.
        controls.createNew = bar->addAction(QStringLiteral("Create New"));
        controls.remove = bar->addAction(QStringLiteral("Delete"));
        controls.save = bar->addAction(QStringLiteral("Save changes [F4]"));
        controls.copy = bar->addAction(QStringLiteral("Copy record data to clipboard"));
        controls.editor = editor;
        ui::RecordPageRules rules;
        // Ideas belong to no book, so no saved book is required; the first test checks that Create
        // New then prompts nothing.
        rules.needsSavedBook = false;
        rules.deleteQuestion = QStringLiteral("Delete this entry?");
        // The page is passed twice: once as the page the controller serves and once as the
        // RecordEditors whose private overrides it calls.
        records = new ui::RecordPageController(*this, context, context.workspace.ideas(), *this, controls, rules);
        records->startEditingOnEntry({title});
    }
    QString caption() const override { return QStringLiteral("Titles"); }
    // These hooks only forward, so each test exercises the controller's own handling.
    void showFirstRows() override { records->showFirstRows(); }
    void pageShown() override { records->pageShown(); }
    void pressF4() override { records->pressF4(); }

    // Public so the tests reach the controller and widgets directly.
    ui::RecordPageController* records;
    QWidget* editor;
    QLineEdit* title;

private:
    // Reads the current row's Title from the controller's view; the second test shows this runs
    // when the view moves, so moveTo(2) shows "Three".
    void fillEditors() override { title->setText(records->view().text(QStringLiteral("Title"))); }
    // Writes the edit's text into the view's current row and passes on setValue's result.
    bool collectEditors() override { return records->view().setValue(QStringLiteral("Title"), title->text()); }
    void resetEditors(Reset) override { title->clear(); }
    // The text Copy puts on the clipboard, for example "Title: Rain\r\n"; the second test compares
    // it exactly.
    QString recordText() override { return QStringLiteral("Title: ") + title->text() + QStringLiteral("\r\n"); }
    // Focus target after Create New; the first test expects focus on title.
    QWidget* firstEditor() override { return title; }
};

struct TitlePageWindow {
    WindowFixture w;
    TitlePage* page = nullptr;

    // Rows go into the fixture before start(), and the page is built from the started window's
    // page context.
    explicit TitlePageWindow(const QStringList& titles) {
        for (const QString& t : titles)
            w.fixture().insert(QStringLiteral("Ideas"), {{QStringLiteral("Title"), t}});
        EXPECT_TRUE(w.start());
        page = new TitlePage(w.window().pageContext());
        w.window().addPage(page);
        page->showFirstRows();
        w.showPage(QStringLiteral("TitlePage"));
    }
    // Yields Create New/Delete/Save as "on" or "off" joined by slashes, for example "on/off/off"
    // on an empty table.
    QString toolbar() const {
        QStringList states;
        const ui::RecordToolBar& bar = page->records->toolBar();
        for (QAction* a : {bar.createNewAction(), bar.deleteAction(), bar.saveAction()})
            states << (a->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
        return states.join(QLatin1Char('/'));
    }
    // Titles in idx order; QStringList::value gives an empty string past the end.
    QString stored(int row) {
        return w.fixture().column(QStringLiteral("SELECT Title FROM Ideas ORDER BY idx")).value(row);
    }
};

} // namespace

// Records that belong to no book are created without one; a new record is stored by Save only,
// never by F4; F4 saves an edited record only while Save is on.
TEST(RecordPageController, CreateSaveAndF4OnAPageWithoutBook) {
    TitlePageWindow t({});
    EXPECT_EQ(t.toolbar(), QStringLiteral("on/off/off"));
    EXPECT_FALSE(t.page->editor->isEnabled());

    t.page->records->toolBar().createNewAction()->trigger();
    EXPECT_TRUE(t.w.prompter().said.empty()) << "no book needed";
    // A new record can only be saved: Create New and Delete are off until it is stored.
    EXPECT_EQ(t.toolbar(), QStringLiteral("off/off/on"));
    EXPECT_EQ(QApplication::focusWidget(), t.page->title);
    QTest::keyClicks(t.page->title, QStringLiteral("Rain"));
    // F4 on a record not yet stored writes nothing, so the count stays 0.
    t.w.pressF4();
    EXPECT_EQ(t.w.fixture().count(QStringLiteral("Ideas")), 0);
    t.page->records->toolBar().saveAction()->trigger();
    EXPECT_EQ(t.stored(0), QStringLiteral("Rain"));
    // After saving, Save is off again until the next edit.
    EXPECT_EQ(t.toolbar(), QStringLiteral("on/on/off"));

    // Written into the row but Save off (a program change): F4 leaves it.
    ASSERT_TRUE(t.w.workspace().ideas().setValue(QStringLiteral("Title"), QStringLiteral("Sun")));
    // The row was changed in code, not in the editor; with Save off by hand, F4 must go by Save's
    // state rather than by the row differing.
    t.page->records->toolBar().saveAction()->setEnabled(false);
    t.w.pressF4();
    EXPECT_EQ(t.stored(0), QStringLiteral("Rain"));
    t.page->title->clearFocus();
    // The editor still reads Rain, so F4 stores Rain and the Sun written to the row does not reach
    // the table.
    t.w.enter(t.page->title);
    t.w.pressF4();
    EXPECT_EQ(t.stored(0), QStringLiteral("Rain")) << "Save writes what the editor shows";
    EXPECT_EQ(t.toolbar(), QStringLiteral("on/on/off"));
}

// Whoever moves the view, the editor shows the current record, so Save writes that record and
// never the text shown for another one; a record deleted leaves the editor on the next.
TEST(RecordPageController, EditorFollowsTheViewAndSaveWritesTheShownRecord) {
    TitlePageWindow t({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    EXPECT_EQ(t.page->title->text(), QStringLiteral("One"));
    t.w.enter(t.page->title);
    // Text typed for One is left unsaved before the view moves.
    t.page->title->setText(QStringLiteral("typed for One"));
    t.page->title->clearFocus();

    // Moving the view in code, not through the list, refills the editor with Three and drops the
    // typed text, so Save below leaves One as it was.
    ASSERT_TRUE(t.w.workspace().ideas().moveTo(2));
    EXPECT_EQ(t.page->title->text(), QStringLiteral("Three"));
    EXPECT_EQ(t.toolbar(), QStringLiteral("on/on/off"));
    t.w.enter(t.page->title);
    t.page->records->toolBar().saveAction()->trigger();
    EXPECT_EQ(t.stored(0), QStringLiteral("One"));
    EXPECT_EQ(t.stored(2), QStringLiteral("Three"));

    // Queues one yes for the delete's confirmation.
    t.w.prompter().confirmAnswers = {true};
    t.page->records->toolBar().deleteAction()->trigger();
    EXPECT_EQ(t.w.prompter().lastText(), QStringLiteral("Delete this entry?"));
    EXPECT_EQ(t.w.fixture().count(QStringLiteral("Ideas")), 2);
    // After the delete the editor matches whatever row the view now holds.
    EXPECT_EQ(t.page->title->text(), t.w.workspace().ideas().text(QStringLiteral("Title")));

    t.page->records->toolBar().copyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Title: ") + t.page->title->text() + QStringLiteral("\r\n"));
    EXPECT_EQ(t.w.prompter().lastText(), QStringLiteral("Record Copied to Clipboard!"));
}
