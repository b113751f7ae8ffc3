#include "support/windowfixture.h"
#include "tree/codetreeview.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

using inkhaven::testing::WindowFixture;

namespace {

void cursorToStart(QDateTimeEdit* editor) {
    editor->setCurrentSectionIndex(0);
    editor->findChild<QLineEdit*>()->setCursorPosition(0);
}

// A book with a character, a chapter and a scene, so that every date editor shows a record.
struct DatedRecords {
    WindowFixture w;
    DatedRecords() {
        const qint64 book = w.fixture().book(QStringLiteral("Saga"));
        w.fixture().character(book, QStringLiteral("Ann"));
        w.fixture().chapter(book, QStringLiteral("Ch 1"));
        w.fixture().scene(book, QStringLiteral("Sc 1"));
        w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
        EXPECT_TRUE(w.start());
    }
    // Shows the page, the record and the tab that hold the editor, and enters it at its day.
    QDateTimeEdit* open(const char* name, const char* page, const QStringList& node = {}) {
        w.showPage(QString::fromLatin1(page));
        if (!node.isEmpty()) {
            auto* tree = w.find<inkhaven::tree::CodeTreeView>(QStringLiteral("TreeView2"));
            tree->expandAll();
            QModelIndex index;
            for (const QString& text : node)
                for (int row = 0; row < tree->model()->rowCount(index); ++row)
                    if (tree->model()->index(row, 0, index).data().toString() == text) {
                        index = tree->model()->index(row, 0, index);
                        break;
                    }
            tree->setFocus();
            tree->selectNode(index);
            QTest::keyClick(tree, Qt::Key_Shift); // a key pressed and released in the tree shows it
        }
        auto* editor = w.find<QDateTimeEdit>(QString::fromLatin1(name));
        // The tabs and panels on the way to the editor.
        for (QWidget* p = editor; p->parentWidget(); p = p->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                stack->setCurrentWidget(p);
        EXPECT_TRUE(editor->isVisible()) << name;
        EXPECT_TRUE(editor->isEnabled()) << name;
        w.enter(editor);
        // The author clicked at the start of the day.
        cursorToStart(editor);
        return editor;
    }
};

const struct {
    const char* editor;
    const char* page;
    QStringList node;
} dateEditors[] = {
    {"bookCreate", "TabSheet1", {}},
    {"bookRevision", "TabSheet1", {}},
    {"DTPJ1", "TabSheet1", {}},
    {"DTPJ2", "TabSheet1", {}},
    {"CharBirthDate", "TabSheet2", {}},
    {"dtp9", "TabSheet37", {"Ch 1"}},
    {"dtp10", "TabSheet37", {"Ch 1"}},
    {"dtp11", "TabSheet37", {"Ch 1"}},
    {"dtp12", "TabSheet37", {"Ch 1"}},
    {"dtp3", "TabSheet37", {"Ch 1", "Sc 1"}},
    {"dtp7", "TabSheet37", {"Ch 1", "Sc 1"}},
};

} // namespace

// Digits typed over the day change the date, Backspace empties the day for new digits, in
// every date editor of every page.
TEST(DateTyping, DigitsAndBackspaceChangeTheDay) {
    for (const auto& e : dateEditors) {
        DatedRecords r;
        QDateTimeEdit* editor = r.open(e.editor, e.page, e.node);
        const QDate before = editor->date();
        const int day = before.day() == 5 ? 6 : 5;
        QTest::keyClicks(editor, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(editor->date(), QDate(before.year(), before.month(), day)) << e.editor;
        cursorToStart(editor);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("07"));
        EXPECT_EQ(editor->date(), QDate(before.year(), before.month(), 7)) << e.editor;
    }
}

// Text that is no date is refused and leaves the last date as it was; digits among it change
// only the sections they are typed into. Pasted text that is no whole date is refused.
TEST(DateTyping, BadInputKeepsTheLastDate) {
    const struct {
        const char* name;
        QString text;
        int day; // the day typed among the bad input, 0: the date stays as it was
    } inputs[] = {
        {"letters", QStringLiteral("abZ"), 0},
        {"signs", QStringLiteral("-+*"), 0},
        {"other separators", QStringLiteral(".-,:"), 0},
        {"digits among other separators", QStringLiteral("1.2"), 12},
        {"overlong", QStringLiteral("12") + QString(300, QLatin1Char('x')), 12},
        {"line breaks", QStringLiteral("\r\n\u2028"), 0},
    };
    for (const char* name : {"bookCreate", "CharBirthDate", "dtp9", "dtp3"}) {
        const auto* e = std::find_if(std::begin(dateEditors), std::end(dateEditors),
                                     [name](const auto& d) { return qstrcmp(d.editor, name) == 0; });
        for (const auto& input : inputs) {
            DatedRecords r;
            QDateTimeEdit* editor = r.open(e->editor, e->page, e->node);
            const QDate before = editor->date();
            for (const QChar c : input.text) {
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    QTest::keyClick(editor, Qt::Key_Return);
                else
                    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            editor->clearFocus();
            const QDate expected = input.day ? QDate(before.year(), before.month(), input.day) : before;
            EXPECT_EQ(editor->date(), expected) << name << ": " << input.name;

            // Pasted as a whole.
            cursorToStart(editor);
            const QDate shown = editor->date();
            QApplication::clipboard()->setText(input.text);
            editor->findChild<QLineEdit*>()->selectAll();
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            editor->clearFocus();
            EXPECT_EQ(editor->date(), shown) << name << ": pasted " << input.name;
        }
    }
}
