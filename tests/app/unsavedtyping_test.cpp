#include "store/workspace.h"
#include "support/windowfixture.h"
#include "tree/codetreeview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using inkhaven::testing::WindowFixture;
using Unsaved = inkhaven::ui::Prompter::Unsaved;
using Kind = inkhaven::testing::TestPrompter::Kind;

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
    t.w.showPage(QStringLiteral("TabSheet1"));
    t.w.prompter().unsavedAnswers = {Unsaved::Stay};
    EXPECT_FALSE(t.w.window().close());
    EXPECT_TRUE(t.w.window().isVisible());
    EXPECT_EQ(t.w.window().currentPage()->caption(), QStringLiteral("Characters"))
        << "the question is asked on its page";
    t.w.prompter().unsavedAnswers = {Unsaved::Save};
    EXPECT_TRUE(t.w.window().close());
    EXPECT_EQ(t.annName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(questions(t.w), 2);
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
