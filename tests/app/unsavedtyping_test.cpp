#include "store/workspace.h"
#include "support/typing.h"
#include "support/windowfixture.h"
#include "tree/codetreeview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

using inkhaven::testing::WindowFixture;
using Unsaved = inkhaven::ui::Prompter::Unsaved;
using Kind = inkhaven::testing::TestPrompter::Kind;
using inkhaven::testing::typeOver;

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

int questions(WindowFixture& w) {
    int n = 0;
    for (const auto& s : w.prompter().said)
        n += s.kind == Kind::Unsaved;
    return n;
}

// Two characters, the first shown on the Characters page.
struct TwoCharacters {
    WindowFixture w;
    qint64 ann = 0;
    TwoCharacters() {
        const qint64 book = w.fixture().book(QStringLiteral("Saga"));
        ann = w.fixture().character(book, QStringLiteral("Ann"));
        w.fixture().character(book, QStringLiteral("Bob"));
    }
    QString annName() {
        return w.fixture().value(QStringLiteral("SELECT name FROM chars WHERE rowid = ?"), {ann}).toString();
    }
    void typeFullName(const QString& text) {
        auto* name = w.find<QLineEdit>(QStringLiteral("CharFullName"));
        w.enter(name);
        QTest::keyClicks(name, text);
    }
    void move(const char* button) {
        w.find<QWidget>(QStringLiteral("CharacterNavigator"))
            ->findChild<QToolButton*>(QString::fromLatin1(button))
            ->click();
    }
    void next() { move("Next"); }
    QString nickname() { return w.find<QLineEdit>(QStringLiteral("CharNickname"))->text(); }
};

QString pageCaption(WindowFixture& w) { return w.window().currentPage()->caption(); }

// Two books, Alpha (shown at start) and Beta, each of genre "Drama".
struct TwoBooks {
    WindowFixture w;
    qint64 alpha = 0;
    TwoBooks() {
        alpha = w.fixture().book(QStringLiteral("Alpha"), {{"genre", "Drama"}});
        w.fixture().book(QStringLiteral("Beta"), {{"genre", "Drama"}});
    }
    QString alphaGenre() {
        return w.fixture().value(QStringLiteral("SELECT genre FROM book WHERE idx = ?"), {alpha}).toString();
    }
    QComboBox* genre() { return w.find<QComboBox>(QStringLiteral("ComboBox13")); }
    QString title() { return w.find<QLineEdit>(QStringLiteral("bookTitle"))->text(); }
    void chooseBook(int row) {
        auto* list = w.find<QListView>(QStringLiteral("bookList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
};

// A book with the plots P1 and P2, the Plot page showing P1.
struct TwoPlots {
    WindowFixture w;
    qint64 p1 = 0;
    TwoPlots() {
        const qint64 book = w.fixture().book(QStringLiteral("Saga"));
        p1 = w.fixture().plot(book, QStringLiteral("P1"), {{"Title", "Quest"}});
        w.fixture().plot(book, QStringLiteral("P2"), {{"Title", "Feud"}});
        w.fixture().setTree(book, QStringLiteral("treeplot"), QStringLiteral("P1\r\nP2\r\n"));
    }
    bool startOnP1() {
        if (!w.start())
            return false;
        w.showPage(QStringLiteral("TabSheet10"));
        w.enter(tree());
        QTest::keyClick(tree(), Qt::Key_Home);
        return code()->text() == QStringLiteral("P1");
    }
    inkhaven::tree::CodeTreeView* tree() { return w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView1")); }
    QLineEdit* code() { return w.find<QLineEdit>(QStringLiteral("PlotCode")); }
    QLineEdit* title() { return w.find<QLineEdit>(QStringLiteral("PlotTitle")); }
    QString p1Title() {
        return w.fixture().value(QStringLiteral("SELECT Title FROM Plot WHERE rowid = ?"), {p1}).toString();
    }
};

} // namespace

// Typing in an editor that only Save writes: moving to the next character asks once. Save
// stores it and moves; Discard moves and drops it exactly as before; Stay keeps the record and
// the typing.
TEST(UnsavedTyping, MovingToAnotherCharacterAsksWithThreeAnswers) {
    const struct {
        const char* name;
        Unsaved answer;
        const char* storedName;
        const char* shownNickname;
    } cases[] = {
        {"save", Unsaved::Save, "Ann Smith", "Bob"},
        {"discard", Unsaved::Discard, "", "Bob"},
        {"stay", Unsaved::Stay, "", "Ann"},
    };
    for (const auto& c : cases) {
        TwoCharacters t;
        ASSERT_TRUE(t.w.start());
        t.w.showPage(QStringLiteral("TabSheet2"));
        t.typeFullName(QStringLiteral("Ann Smith"));
        t.w.prompter().unsavedAnswers = {c.answer};
        t.next();
        EXPECT_EQ(questions(t.w), 1) << c.name;
        EXPECT_EQ(t.annName(), QString::fromLatin1(c.storedName)) << c.name;
        EXPECT_EQ(t.nickname(), QString::fromLatin1(c.shownNickname)) << c.name;
        if (c.answer == Unsaved::Stay) {
            EXPECT_EQ(t.w.find<QLineEdit>(QStringLiteral("CharFullName"))->text(), QStringLiteral("Ann Smith"));
        }
    }
}

// Nothing typed, or only what is stored at once (a drop-down written into the record): nothing
// would be lost and nothing is asked.
TEST(UnsavedTyping, NothingAskedWhenNothingWouldBeLost) {
    TwoCharacters t;
    ASSERT_TRUE(t.w.start());
    t.w.showPage(QStringLiteral("TabSheet2"));
    t.next();
    EXPECT_EQ(t.nickname(), QStringLiteral("Bob"));
    // Typed and typed back.
    t.typeFullName(QStringLiteral("x"));
    QTest::keyClick(t.w.find<QLineEdit>(QStringLiteral("CharFullName")), Qt::Key_Backspace);
    t.move("First");
    EXPECT_EQ(t.nickname(), QStringLiteral("Ann"));
    // Saved first.
    t.typeFullName(QStringLiteral("Ann Smith"));
    t.w.pressF4();
    t.next();
    EXPECT_EQ(t.annName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(questions(t.w), 0);
}

// Closing the window with typing that would be lost asks the same question; Stay keeps the
// window open, Save stores the typing and closes.
TEST(UnsavedTyping, ClosingTheWindowAsksToo) {
    TwoCharacters t;
    ASSERT_TRUE(t.w.start());
    t.w.showPage(QStringLiteral("TabSheet2"));
    t.typeFullName(QStringLiteral("Ann Smith"));
    t.w.prompter().unsavedAnswers = {Unsaved::Stay};
    EXPECT_FALSE(t.w.window().close());
    EXPECT_TRUE(t.w.window().isVisible());
    EXPECT_EQ(t.w.find<QLineEdit>(QStringLiteral("CharFullName"))->text(), QStringLiteral("Ann Smith"));
    t.w.prompter().unsavedAnswers = {Unsaved::Save};
    EXPECT_TRUE(t.w.window().close());
    EXPECT_EQ(t.annName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(questions(t.w), 2);
}

// A new book with only its title typed is a row still being edited, which the window's close
// would drop with the views: closing asks about it too, from whichever page shows. Stay keeps
// the window open and the row in editing, Discard drops it, Save stores it.
TEST(UnsavedTyping, ARowStillBeingEditedIsAskedAboutAtClose) {
    struct Case {
        Unsaved answer;
        bool closes;
        int booksStored;
    };
    for (const Case c :
         {Case{Unsaved::Stay, false, 0}, Case{Unsaved::Discard, true, 0}, Case{Unsaved::Save, true, 1}}) {
        SCOPED_TRACE(int(c.answer));
        WindowFixture w;
        ASSERT_TRUE(w.start());
        w.find<QAction>(QStringLiteral("bookCreateNew"))->trigger();
        auto* title = w.find<QLineEdit>(QStringLiteral("bookTitle"));
        w.enter(title);
        QTest::keyClicks(title, QStringLiteral("Novel"));
        w.showPage(QStringLiteral("TabSheet2"));
        EXPECT_EQ(questions(w), 0); // the row is not lost by a page switch
        w.prompter().unsavedAnswers = {c.answer};
        EXPECT_EQ(w.window().close(), c.closes);
        EXPECT_EQ(questions(w), 1);
        EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT count(*) FROM book WHERE title = 'Novel'")).toInt(),
                  c.booksStored);
        if (!c.closes) {
            EXPECT_EQ(w.window().currentPage()->objectName(), QStringLiteral("TabSheet1"));
            EXPECT_TRUE(w.workspace().book().isEditing());
            w.workspace().cancelEdits();
        }
    }
}

// The Chapter/Scene page: typing into a chapter and choosing another node asks; Stay keeps the
// chapter shown and its node selected, Save stores it and shows the chosen node.
TEST(UnsavedTyping, ChoosingAnotherNodeAsks) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().chapter(book, QStringLiteral("Ch 2"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\nCh 2\r\n"));
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet37"));
    auto* tree = w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView2"));
    auto* title = w.find<QLineEdit>(QStringLiteral("chaptitle_ed"));
    auto* code = w.find<QLineEdit>(QStringLiteral("chapcode_ed"));
    w.enter(tree);
    QTest::keyClick(tree, Qt::Key_Home);
    ASSERT_EQ(code->text(), QStringLiteral("Ch 1"));
    w.enter(title);
    QTest::keyClicks(title, QStringLiteral("Dawn"));

    w.prompter().unsavedAnswers = {Unsaved::Stay};
    w.enter(tree);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(code->text(), QStringLiteral("Ch 1"));
    EXPECT_EQ(title->text(), QStringLiteral("Dawn"));
    EXPECT_EQ(tree->selectedNode().data().toString(), QStringLiteral("Ch 1"));

    w.prompter().unsavedAnswers = {Unsaved::Save};
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(code->text(), QStringLiteral("Ch 2"));
    EXPECT_EQ(tree->selectedNode().data().toString(), QStringLiteral("Ch 2"));
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT title FROM chapter WHERE no = 'Ch 1'")).toString(),
              QStringLiteral("Dawn"));
    // Nothing typed since: back to the first chapter without a question.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(code->text(), QStringLiteral("Ch 1"));
    int asked = 0;
    for (const auto& s : w.prompter().said)
        asked += s.kind == Kind::Unsaved;
    EXPECT_EQ(asked, 2);
}

// The Book page's type, genre, dates and project figures are written by Save alone: choosing
// another book asks. Save stores the genre and shows the other book; Discard shows it without
// storing; Stay keeps the book, its typing and its row highlighted.
TEST(UnsavedTyping, ChoosingAnotherBookAsksWithThreeAnswers) {
    const struct {
        const char* name;
        Unsaved answer;
        const char* storedGenre;
        const char* shownTitle;
    } cases[] = {
        {"save", Unsaved::Save, "Epic", "Beta"},
        {"discard", Unsaved::Discard, "Drama", "Beta"},
        {"stay", Unsaved::Stay, "Drama", "Alpha"},
    };
    for (const auto& c : cases) {
        TwoBooks t;
        ASSERT_TRUE(t.w.start());
        typeOver(t.genre(), QStringLiteral("Epic"));
        t.w.prompter().unsavedAnswers = {c.answer};
        t.chooseBook(1);
        EXPECT_EQ(questions(t.w), 1) << c.name;
        EXPECT_EQ(t.alphaGenre(), QString::fromLatin1(c.storedGenre)) << c.name;
        EXPECT_EQ(t.title(), QString::fromLatin1(c.shownTitle)) << c.name;
        if (c.answer == Unsaved::Stay) {
            EXPECT_EQ(t.genre()->currentText(), QStringLiteral("Epic"));
            EXPECT_EQ(t.w.find<QListView>(QStringLiteral("bookList"))->currentIndex().row(), 0);
            EXPECT_EQ(t.w.workspace().book().currentRow(), 0);
        }
    }
}

// The Plot page's editors are written by Save alone: choosing another node asks. Stay keeps the
// plot, its typing and its node highlighted.
TEST(UnsavedTyping, ChoosingAnotherPlotAsksWithThreeAnswers) {
    const struct {
        const char* name;
        Unsaved answer;
        const char* storedTitle;
        const char* shownCode;
    } cases[] = {
        {"save", Unsaved::Save, "Grail", "P2"},
        {"discard", Unsaved::Discard, "Quest", "P2"},
        {"stay", Unsaved::Stay, "Quest", "P1"},
    };
    for (const auto& c : cases) {
        TwoPlots t;
        ASSERT_TRUE(t.startOnP1());
        typeOver(t.title(), QStringLiteral("Grail"));
        t.w.prompter().unsavedAnswers = {c.answer};
        t.w.enter(t.tree());
        QTest::keyClick(t.tree(), Qt::Key_Down);
        EXPECT_EQ(questions(t.w), 1) << c.name;
        EXPECT_EQ(t.p1Title(), QString::fromLatin1(c.storedTitle)) << c.name;
        EXPECT_EQ(t.code()->text(), QString::fromLatin1(c.shownCode)) << c.name;
        EXPECT_EQ(t.tree()->selectedNode().data().toString(), QString::fromLatin1(c.shownCode)) << c.name;
        if (c.answer == Unsaved::Stay) {
            EXPECT_EQ(t.title()->text(), QStringLiteral("Grail"));
        }
    }
}

// Showing the Plot page again empties its editors, so leaving it with typing asks, by the keys
// and by a click on a tab. Save stores and switches; Discard switches, and the editors show the
// plot as stored; Stay keeps the page and the typing.
TEST(UnsavedTyping, SwitchingPagesAsksWithThreeAnswers) {
    const struct {
        const char* name;
        Unsaved answer;
        bool byClick;
        const char* storedTitle;
        const char* shownPage;
    } cases[] = {
        {"save", Unsaved::Save, false, "Grail", "Chapter/Scene"},
        {"discard", Unsaved::Discard, false, "Quest", "Chapter/Scene"},
        {"stay", Unsaved::Stay, false, "Quest", "Plot"},
        {"save by a click", Unsaved::Save, true, "Grail", "Book"},
        {"stay by a click", Unsaved::Stay, true, "Quest", "Plot"},
    };
    for (const auto& c : cases) {
        TwoPlots t;
        ASSERT_TRUE(t.startOnP1());
        typeOver(t.title(), QStringLiteral("Grail"));
        t.w.prompter().unsavedAnswers = {c.answer};
        if (c.byClick) {
            QTabBar* tabs = t.w.find<QTabWidget>(QStringLiteral("PageControl1"))->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            // The question comes once the click is over.
            QCoreApplication::processEvents();
        } else {
            QTest::keyClick(t.title(), Qt::Key_PageDown, Qt::ControlModifier);
        }
        EXPECT_EQ(questions(t.w), 1) << c.name;
        EXPECT_EQ(t.p1Title(), QString::fromLatin1(c.storedTitle)) << c.name;
        EXPECT_EQ(pageCaption(t.w), QString::fromLatin1(c.shownPage)) << c.name;
        if (c.answer == Unsaved::Stay) {
            EXPECT_EQ(t.title()->text(), QStringLiteral("Grail")) << c.name;
            EXPECT_TRUE(t.title()->isVisible()) << c.name;
        }
        if (c.answer == Unsaved::Discard) {
            EXPECT_EQ(t.title()->text(), QStringLiteral("Quest")) << c.name;
        }
    }
}

// Discard puts back what the editors showed, the values of date and number editors included,
// and coming back asks nothing more.
TEST(UnsavedTyping, DiscardPutsTheStoredValuesBack) {
    TwoBooks t;
    ASSERT_TRUE(t.w.start());
    auto* created = t.w.find<QDateTimeEdit>(QStringLiteral("bookCreate"));
    const QDateTime stored = created->dateTime();
    typeOver(t.genre(), QStringLiteral("Epic"));
    t.w.enter(created);
    QTest::keyClick(created, Qt::Key_Up);
    ASSERT_NE(created->dateTime(), stored);
    t.w.prompter().unsavedAnswers = {Unsaved::Discard};
    t.w.showPage(QStringLiteral("TabSheet2"));
    t.w.showPage(QStringLiteral("TabSheet1"));
    t.w.showPage(QStringLiteral("TabSheet2"));
    EXPECT_EQ(questions(t.w), 1);
    EXPECT_EQ(t.genre()->currentText(), QStringLiteral("Drama"));
    EXPECT_EQ(created->dateTime(), stored);
    EXPECT_EQ(t.alphaGenre(), QStringLiteral("Drama"));
}

// Loading projects replaces every book: the typing of the page that shows is settled first,
// and Stay loads nothing.
TEST(UnsavedTyping, LoadingProjectsAsksFirst) {
    TwoBooks t;
    ASSERT_TRUE(t.w.start());
    typeOver(t.genre(), QStringLiteral("Epic"));
    t.w.prompter().confirmAnswers = {true};
    t.w.prompter().openFileNames = {t.w.folder().path() + QStringLiteral("other.mdb")};
    t.w.prompter().unsavedAnswers = {Unsaved::Stay};
    t.w.find<QAction>(QStringLiteral("Loadbook1"))->trigger();
    EXPECT_EQ(questions(t.w), 1);
    EXPECT_EQ(t.w.prompter().said.size(), 2u) << "nothing said after the question";
    EXPECT_EQ(t.genre()->currentText(), QStringLiteral("Epic"));
}

// Where nothing would be lost nothing is asked: another book, another plot, another page
// without typing; typing that was saved, or discarded on leaving the page before.
TEST(UnsavedTyping, NothingAskedOnTheBookAndPlotPagesWhenNothingWouldBeLost) {
    TwoPlots t;
    ASSERT_TRUE(t.startOnP1());
    QTest::keyClick(t.tree(), Qt::Key_Down);
    EXPECT_EQ(t.code()->text(), QStringLiteral("P2"));
    t.w.showPage(QStringLiteral("TabSheet1"));
    t.w.showPage(QStringLiteral("TabSheet10"));
    t.w.enter(t.tree());
    QTest::keyClick(t.tree(), Qt::Key_Home);
    typeOver(t.title(), QStringLiteral("Grail"));
    t.w.pressF4();
    ASSERT_EQ(t.p1Title(), QStringLiteral("Grail"));
    t.w.showPage(QStringLiteral("TabSheet1"));
    // The book's bound title is written into the row as typed: moving on posts it unasked.
    typeOver(t.w.find<QLineEdit>(QStringLiteral("bookTitle")), QStringLiteral("Saga II"));
    t.w.showPage(QStringLiteral("TabSheet10"));
    EXPECT_EQ(questions(t.w), 0);

    // Discarded once, the typing is gone: leaving again asks nothing.
    t.w.enter(t.tree());
    QTest::keyClick(t.tree(), Qt::Key_Home);
    typeOver(t.title(), QStringLiteral("Lost"));
    t.w.prompter().unsavedAnswers = {Unsaved::Discard};
    t.w.showPage(QStringLiteral("TabSheet1"));
    t.w.showPage(QStringLiteral("TabSheet10"));
    t.w.showPage(QStringLiteral("TabSheet1"));
    EXPECT_EQ(questions(t.w), 1);
    EXPECT_EQ(t.p1Title(), QStringLiteral("Grail"));
}
