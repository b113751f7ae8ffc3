#include "store/workspace.h"
#include "structure/chapterscenepage.h"
#include "support/windowfixture.h"
#include "tree/codetreeview.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using inkhaven::testing::WindowFixture;

namespace {

// The author's keys go where the focus is, as on the desktop.
QWidget* focused(WindowFixture& w) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &w.window();
}

void key(WindowFixture& w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(w), k, modifiers);
}

void typeText(WindowFixture& w, const QString& text) { QTest::keyClicks(focused(w), text); }

QString pageCaption(WindowFixture& w) { return w.window().currentPage()->caption(); }

// Ctrl+Page Down until the page shows.
void goToPage(WindowFixture& w, const QString& caption) {
    for (int i = 0; i < 10 && pageCaption(w) != caption; ++i)
        key(w, Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(pageCaption(w), caption);
}

QString stored(WindowFixture& w, const char* sql) { return w.fixture().value(QString::fromLatin1(sql)).toString(); }

} // namespace

// The main tasks with the keyboard alone: a book, a character, a setting, a chapter and a scene
// created, filled and saved without a click.
TEST(Keyboard, MainTasksWithKeysOnly) {
    WindowFixture w;
    ASSERT_TRUE(w.start());

    key(w, Qt::Key_N, Qt::ControlModifier);
    typeText(w, QStringLiteral("Saga"));
    key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(w, "SELECT title FROM book"), QStringLiteral("Saga"));

    goToPage(w, QStringLiteral("Characters"));
    key(w, Qt::Key_N, Qt::ControlModifier);
    typeText(w, QStringLiteral("Ann"));
    key(w, Qt::Key_Tab);
    typeText(w, QStringLiteral("Ann Smith"));
    key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(w, "SELECT nickname || '/' || name FROM chars"), QStringLiteral("Ann/Ann Smith"));
    // A second change saved with F4.
    key(w, Qt::Key_End);
    typeText(w, QStringLiteral(" Jr"));
    key(w, Qt::Key_F4);
    EXPECT_EQ(stored(w, "SELECT name FROM chars"), QStringLiteral("Ann Smith Jr"));

    goToPage(w, QStringLiteral("Settings"));
    key(w, Qt::Key_N, Qt::ControlModifier);
    typeText(w, QStringLiteral("Harbour"));
    key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(w, "SELECT title FROM setting"), QStringLiteral("Harbour"));

    goToPage(w, QStringLiteral("Chapter/Scene"));
    key(w, Qt::Key_N, Qt::ControlModifier);
    typeText(w, QStringLiteral("Ch 1"));
    key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(w, "SELECT no FROM chapter"), QStringLiteral("Ch 1"));
    // The saved chapter's node is selected and the tree has the focus: a scene goes under it.
    auto* tree = w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView2"));
    EXPECT_EQ(QApplication::focusWidget(), tree);
    key(w, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    typeText(w, QStringLiteral("Sc 1"));
    key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(w, "SELECT no FROM sectionx"), QStringLiteral("Sc 1"));
    EXPECT_EQ(stored(w, "SELECT treeplotsection FROM book"), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
}

// At start the focus is in the showing page's list; every toolbar button is in the Tab order,
// and the commands every page shares have their key named in their hint.
TEST(Keyboard, StartsInTheListWithToolbarsReachableAndKeysNamed) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("Saga"));
    ASSERT_TRUE(w.start());
    EXPECT_EQ(QApplication::focusWidget(), w.find<QListView>(QStringLiteral("bookList")));

    w.window().buildAllPages();
    for (QToolBar* bar : w.window().findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button) {
                EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << action->objectName().toStdString();
            }
        }
    }
    const struct {
        const char* action;
        const char* hint;
    } hints[] = {
        {"bookCreateNew", "Create New (Ctrl+N)"},
        {"CharacterSave", "Save changes (F4) (Ctrl+S)"},
        {"SettingCopy", "Copy record data to clipboard (Ctrl+Shift+C)"},
        {"ToolButton37", "Create New Scene (Ctrl+Shift+N)"},
        {"PlotCreateSub", "Create New Sub Plot (Ctrl+Shift+N)"},
        {"IdeaDelete", "Delete (Ctrl+Shift+D)"},
        {"bookLink", "Link to or open external file (Ctrl+L)"},
    };
    for (const auto& h : hints)
        EXPECT_EQ(w.find<QAction>(QString::fromLatin1(h.action))->toolTip(), QString::fromLatin1(h.hint)) << h.action;
}

// A shortcut acts only on the page that shows: Ctrl+N on the Book page makes a book, never a
// character.
TEST(Keyboard, ShortcutsActOnlyOnTheShowingPage) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("Saga"));
    ASSERT_TRUE(w.start());
    w.window().buildAllPages();
    key(w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w.workspace().book().state(), inkhaven::store::TableView::State::Insert);
    EXPECT_FALSE(w.workspace().character().isEditing());
}

// The chapter tree's menu opens with Shift+F10 and with the menu key; "New Chapter" chosen with
// Down and Return begins a new chapter, and the Return released over the tree leaves it so.
TEST(Keyboard, TreeMenuByKeysAndItsCommandsChosenWithKeys) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n"));
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet37"));
    auto* page = qobject_cast<inkhaven::structure::ChapterScenePage*>(w.window().currentPage());
    auto* tree = w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView2"));
    auto* menu = w.find<QMenu>(QStringLiteral("StructureMenu"));
    w.enter(tree);
    key(w, Qt::Key_Home); // the first node
    ASSERT_TRUE(tree->selectedNode().isValid());

    for (const auto& [k, modifiers] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                       std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        key(w, k, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << int(k);
        menu->close();
    }
    key(w, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction()->text(), QStringLiteral("New Chapter"));
    QTest::keyPress(menu, Qt::Key_Return);
    QTest::keyRelease(tree, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(page->chapterisnew());
}

// A right click selects the node under it (and shows its record) before the menu opens.
TEST(Keyboard, RightClickSelectsTheNodeUnderIt) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().chapter(book, QStringLiteral("Ch 2"), {{QStringLiteral("title"), QStringLiteral("Second")}});
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\nCh 2\r\n"));
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet37"));
    auto* tree = w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView2"));
    const QModelIndex second = tree->model()->index(1, 0);
    const QPoint point = tree->visualRect(second).center();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, point);
    EXPECT_EQ(tree->selectedNode(), second);
    EXPECT_EQ(w.find<QLineEdit>(QStringLiteral("chaptitle_ed"))->text(), QStringLiteral("Second"));
    auto* menu = w.find<QMenu>(QStringLiteral("StructureMenu"));
    menu->close();
}

// F4 acts once per press, even when what it opens (a message box) takes the focus and the key
// then travels on to the window with no focus left.
TEST(Keyboard, F4ActsOncePerPress) {
    // A page whose F4 opens a box that keeps the focus when it closes, as a refused save does.
    class FocusTakingPage : public inkhaven::ui::Page {
    public:
        explicit FocusTakingPage(inkhaven::ui::PageContext& context) : Page(context), editor(new QLineEdit(this)) {}
        QString caption() const override { return QStringLiteral("Probe"); }
        void pressF4() override {
            ++presses;
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
        }
        QLineEdit* editor;
        int presses = 0;
    };
    WindowFixture w;
    ASSERT_TRUE(w.start());
    auto* probe = new FocusTakingPage(w.window().pageContext());
    probe->setObjectName(QStringLiteral("probe"));
    w.window().addPage(probe);
    w.showPage(QStringLiteral("probe"));
    w.enter(probe->editor);
    QTest::keyClick(probe->editor, Qt::Key_F4);
    EXPECT_EQ(probe->presses, 1);
    // No focus at all: the window takes the key first, and acts once too.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&w.window(), Qt::Key_F4);
    EXPECT_EQ(probe->presses, 2);
}
