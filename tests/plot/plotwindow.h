#pragma once

#include "plot/plotpage.h"
#include "support/typing.h"
#include "support/windowfixture.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace inkhaven::testing {

// The main window on the Plot page, with what its tests share: choosing a book in the Book
// page's list, finding and clicking nodes, typing into the editor as the author does.
class PlotWindow : public WindowFixture {
public:
    // Starts the window, selects the book and shows the Plot page.
    void startOn(qint64 book);
    // Clicks the book in the Book page's list, then shows the Plot page again.
    void selectBook(qint64 book);
    void showPlotPage() { showPage(QStringLiteral("TabSheet10")); }

    plot::PlotPage& page();
    tree::CodeTreeView& tree() { return page().treeView(); }
    tree::CodeTreeModel& model() { return page().treeModel(); }

    // The node reached by following texts from the top level; fails the test when missing.
    QModelIndex node(const QStringList& path);
    // Points of the viewport: on a node's text, in its indent area, right of its text.
    QPoint textPoint(const QModelIndex& index);
    QPoint indentPoint(const QModelIndex& index);
    QPoint rightOfTextPoint(const QModelIndex& index);
    // Clicks the node's text as the author does (parents are expanded first).
    void clickNode(const QStringList& path);
    QString treeText() { return model().tree().text(); }
    QString storedTree(qint64 book);
    QStringList codes(qint64 book);

    QLineEdit* code() { return find<QLineEdit>(QStringLiteral("PlotCode")); }
    QLineEdit* title() { return find<QLineEdit>(QStringLiteral("PlotTitle")); }
    QPlainTextEdit* begin() { return find<QPlainTextEdit>(QStringLiteral("PlotBegin")); }
    QPlainTextEdit* ending() { return find<QPlainTextEdit>(QStringLiteral("PlotEnding")); }
    QAction* action(const char* name) { return find<QAction>(QString::fromLatin1(name)); }
    bool enabled(const char* name) { return action(name)->isEnabled(); }

    // "Create New Plot" (or "Create New Sub Plot"), the code and title typed, then Save.
    void addPlot(const QString& code, const QString& title = QStringLiteral("A title"), bool sub = false);
};

} // namespace inkhaven::testing
