/*
 * Drives the main window's Chapter/Scene page as the author would: starting and choosing a book,
 * finding nodes in the tree model by their texts, clicking them on the view, changing editors, and
 * creating records through toolbar buttons. Lookups fail the test through gtest assertions. An
 * ASSERT inside a void helper only returns from that helper, so the calling test goes on after
 * such a failure.
 */
#include "structurewindow.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace inkhaven::testing {

void StructureWindow::startOn(qint64 book) {
    // The book is selected only after the window starts, and the page is shown only after the book
    // is selected.
    ASSERT_TRUE(start());
    selectBook(book);
    showStructurePage();
}

void StructureWindow::selectBook(qint64 book) {
    store::Workspace& ws = workspace();
    // A negative row means the key is not in the book view.
    const int row = store::findRowByKey(ws.book(), book);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ws.book().moveTo(row));
    ASSERT_TRUE(ws.selectBook());
}

structure::ChapterScenePage& StructureWindow::page() {
    // Found by the same object name that showStructurePage shows.
    auto* p = qobject_cast<structure::ChapterScenePage*>(window().page(QStringLiteral("TabSheet37")));
    EXPECT_NE(p, nullptr);
    return *p;
}

// Descends one level for each path entry, matching the display text of column 0; the first sibling
// with that text wins. An empty path returns the invalid root index.
QModelIndex StructureWindow::node(const QStringList& path) {
    QModelIndex index;
    for (const QString& text : path) {
        QModelIndex found;
        for (int row = 0; row < model().rowCount(index); ++row) {
            const QModelIndex child = model().index(row, 0, index);
            if (child.data().toString() == text) {
                found = child;
                break;
            }
        }
        EXPECT_TRUE(found.isValid()) << "no node " << path.join(QLatin1Char('/')).toStdString();
        if (!found.isValid())
            return {};
        index = found;
    }
    return index;
}

void StructureWindow::clickNode(const QStringList& path, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = node(path);
    ASSERT_TRUE(index.isValid());
    // Collapsed parents would leave the row without a visible rectangle, so each is expanded, and
    // scrollTo brings the row into the viewport.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree().expand(parent);
    tree().scrollTo(index);
    const QRect rect = tree().visualRect(index);
    // A point on the text, right of the icon.
    const QPoint point(rect.left() + tree().iconSize().width() + 8, rect.center().y());
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, modifiers, point);
}

QString StructureWindow::storedTree(qint64 book) {
    // Read straight from the database row, so it shows what was stored, not what the model holds.
    return fixture().value(QStringLiteral("SELECT treeplotsection FROM book WHERE idx = ?"), {book}).toString();
}

void StructureWindow::changeDate(QDateEdit* editor, const QDate& date) {
    enter(editor);
    // What a change in the calendar does: the editor takes the date and says so.
    editor->setDate(date);
}

void StructureWindow::changeTime(QTimeEdit* editor, const QTime& time) {
    enter(editor);
    editor->setTime(time);
}

// Actions are searched first, then widgets; a name that matches neither fails the test and reports
// false.
bool StructureWindow::enabled(const char* name) {
    QAction* a = window().findChild<QAction*>(QString::fromLatin1(name));
    if (a)
        return a->isEnabled();
    QWidget* w = window().findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w && w->isEnabled();
}

void StructureWindow::newChapter(const QString& code, const QString& title) {
    click(QStringLiteral("ToolButton36"));
    typeOver(line("chapcode_ed"), code);
    // A null title leaves the title editor as it is, while an empty non-null title types over it
    // with nothing.
    if (!title.isNull())
        typeOver(line("chaptitle_ed"), title);
    click(QStringLiteral("ToolButton39"));
}

void StructureWindow::newScene(const QString& code, const QString& title) {
    // From the chapter toolbar when a chapter is showing, else from the scene toolbar.
    if (enabled("ToolButton37") && page().isVisible() &&
        window().findChild<QWidget*>(QStringLiteral("ChapterSheet"))->isVisible())
        click(QStringLiteral("ToolButton37"));
    else
        click(QStringLiteral("ToolButton42"));
    typeOver(line("sectioncode_ed"), code);
    if (!title.isNull())
        typeOver(line("sectiontitle_ed"), title);
    click(QStringLiteral("ToolButton45"));
}

} // namespace inkhaven::testing
