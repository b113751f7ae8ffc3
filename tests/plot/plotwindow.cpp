/*
 * Helpers that drive the main window as the author would: a book is chosen by clicking its row in
 * the Book page's list, then the Plot page is shown and its tree model is searched by node texts.
 * Click points are worked out from the tree view's geometry only after parents are expanded and
 * the row is scrolled into view. storedTree and codes read the database through the fixture rather
 * than the window, so tests can compare what is shown with what was saved.
 */
#include "plotwindow.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include <QAction>
#include <QListView>

#include <gtest/gtest.h>

namespace inkhaven::testing {

void PlotWindow::startOn(qint64 book) {
    // A failed ASSERT returns from this helper, so the book is selected only after a successful
    // start.
    ASSERT_TRUE(start());
    selectBook(book);
}

void PlotWindow::selectBook(qint64 book) {
    showPage(QStringLiteral("TabSheet1"));
    auto* list = find<QListView>(QStringLiteral("bookList"));
    ASSERT_NE(list, nullptr);
    // The list's rows are taken to follow the workspace's book view, so the view's row is used as
    // the list's row.
    const int row = store::findRowByKey(workspace().book(), book);
    ASSERT_GE(row, 0);
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // Clicking the row's centre must make this book current, which the next line checks before the
    // Plot page is shown.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    ASSERT_EQ(workspace().currentBookKey(), book);
    showPlotPage();
}

plot::PlotPage& PlotWindow::page() {
    // A non-fatal check, since the helper must still return a reference.
    auto* p = qobject_cast<plot::PlotPage*>(window().page(QStringLiteral("TabSheet10")));
    EXPECT_NE(p, nullptr);
    return *p;
}

QModelIndex PlotWindow::node(const QStringList& path) {
    QModelIndex index;
    for (const QString& text : path) {
        QModelIndex found;
        // Children of the current index are searched one level at a time; with duplicate texts the
        // first row wins.
        for (int row = 0; row < model().rowCount(index) && !found.isValid(); ++row)
            if (model().index(row, 0, index).data().toString() == text)
                found = model().index(row, 0, index);
        EXPECT_TRUE(found.isValid()) << "no node " << path.join(QLatin1Char('/')).toStdString();
        if (!found.isValid())
            return {};
        index = found;
    }
    return index;
}

QPoint PlotWindow::textPoint(const QModelIndex& index) {
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree().expand(parent);
    tree().scrollTo(index);
    const QRect rect = tree().visualRect(index);
    // Lands just past the icon: with a row left of 40 and an icon width of 16, x is 40 + 16 + 8 =
    // 64.
    return QPoint(rect.left() + tree().iconSize().width() + 8, rect.center().y());
}

// Steps left of the row by one indentation for a top-level node and two for a child, then 3 pixels
// in: with indentation 20 and a child row at left 40, x is 40 - 40 + 3 = 3.
QPoint PlotWindow::indentPoint(const QModelIndex& index) {
    const QPoint text = textPoint(index);
    // The leftmost pixels of the row: the indent area, away from any expand button.
    return QPoint(tree().visualRect(index).left() - tree().indentation() * (index.parent().isValid() ? 2 : 1) + 3,
                  text.y());
}

QPoint PlotWindow::rightOfTextPoint(const QModelIndex& index) {
    const QPoint text = textPoint(index);
    // Four pixels from the viewport's right edge, on the same row: empty space beside the node's
    // text.
    return QPoint(tree().viewport()->width() - 4, text.y());
}

void PlotWindow::clickNode(const QStringList& path) {
    const QModelIndex index = node(path);
    ASSERT_TRUE(index.isValid());
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, textPoint(index));
}

QString PlotWindow::storedTree(qint64 book) {
    return fixture().value(QStringLiteral("SELECT treeplot FROM book WHERE idx = ?"), {book}).toString();
}

QStringList PlotWindow::codes(qint64 book) {
    return fixture().column(QStringLiteral("SELECT plotcode FROM Plot WHERE BookID = ? ORDER BY idx"), {book});
}

void PlotWindow::addPlot(const QString& plotCode, const QString& plotTitle, bool sub) {
    // The actions are clicked by object name, so the sub flag only chooses which action starts the
    // editor.
    click(QString::fromLatin1(sub ? "PlotCreateSub" : "PlotCreateNew"));
    typeOver(code(), plotCode);
    typeOver(title(), plotTitle);
    click(QStringLiteral("PlotSave"));
}

} // namespace inkhaven::testing
