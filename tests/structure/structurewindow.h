#pragma once

#include "structure/chapterscenepage.h"
#include "support/fixedclock.h"
#include "support/textlines.h"
#include "support/typing.h"
#include "support/windowfixture.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace inkhaven::testing {

// The main window on the Chapter/Scene page, with the helpers its tests share: choosing a
// book as the Book page does, finding and clicking nodes, typing into editors as the author.
class StructureWindow : public WindowFixture {
public:
    // Starts the window and makes the book with this key the current book.
    void startOn(qint64 book);
    // Moves the book view to the book and selects it, as the Book page does.
    void selectBook(qint64 book);
    void showStructurePage() { showPage(QStringLiteral("TabSheet37")); }

    structure::ChapterScenePage& page();
    tree::CodeTreeView& tree() { return page().treeView(); }
    tree::CodeTreeModel& model() { return page().treeModel(); }

    // The node reached by following texts from the top level; fails the test when missing.
    QModelIndex node(const QStringList& path);
    // Clicks the node's text as the author does (parents are expanded first).
    void clickNode(const QStringList& path, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The tree as tree text, and the text stored in the book row.
    QString treeText() { return model().tree().text(); }
    QString storedTree(qint64 book);

    // The author changes a date or time editor (it is entered first).
    void changeDate(QDateEdit* editor, const QDate& date);
    void changeTime(QTimeEdit* editor, const QTime& time);

    template <typename T> T* control(const char* name) { return find<T>(QString::fromLatin1(name)); }
    QLineEdit* line(const char* name) { return control<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return control<QComboBox>(name); }
    QAction* action(const char* name) { return control<QAction>(name); }
    bool enabled(const char* name);

    // Creates a chapter (or a scene beside or under the selected node) through the toolbar.
    void newChapter(const QString& code, const QString& title = QString());
    void newScene(const QString& code, const QString& title = QString());
};

} // namespace inkhaven::testing
