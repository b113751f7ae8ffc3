/*
 * Helpers for the filelink column of the current row of a table view: the label text, the action
 * icons and keys, and the two actions. Both actions write through writeLink, which sets the column
 * and posts the row.
 */
#include "ui/filelink.h"

#include "store/tableview.h"
#include "ui/keyboard.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

#include <QAction>
#include <QFileInfo>

namespace inkhaven::ui::filelink {
namespace {
const QString column = QStringLiteral("filelink");

// A failure is said by the view; the row then stays in editing.
bool writeLink(store::TableView& view, const QString& path) {
    // With no row and no insert under way there is nothing to write, so no value is set; the post
    // is tried only after setValue succeeded.
    if (view.rowCount() == 0 && view.state() != store::TableView::State::Insert)
        return false;
    return view.setValue(column, path) && view.post();
}
} // namespace

QString labelText(const QString& storedPath) {
    if (storedPath.isEmpty())
        return QString();
    // For "/books/notes.txt" the label reads "notes.txt"; an empty path gives empty text.
    return QFileInfo(storedPath).fileName();
}

QString noLinkText() { return texts::noLink; }

void setIcons(QAction* link, QAction* removeLink) {
    link->setIcon(themeIcon(QStringLiteral("insert-link")));
    removeLink->setIcon(themeIcon(QStringLiteral("list-remove")));
}

void setShortcuts(QAction* link, QAction* removeLink) {
    setShortcut(link, keys::link);
    setShortcut(removeLink, keys::removeLink);
}

bool openOrLink(store::TableView& view, Prompter& prompter) {
    // An empty stored value means no link yet, so the author is asked for a file; cancelling
    // returns false without touching the row.
    const QString stored = view.text(column);
    if (stored.isEmpty()) {
        const QString chosen = prompter.openFileName(QStringLiteral("Link to external file"),
                                                     QStringLiteral("*.doc;*.rtf;*.txt (*.doc *.rtf *.txt)"));
        if (chosen.isEmpty())
            return false;
        // A relative path from the dialog is made absolute before it is stored.
        return writeLink(view, QFileInfo(chosen).absoluteFilePath());
    }
    if (QFileInfo::exists(stored)) {
        // Opening an existing file leaves the row unchanged, hence false.
        prompter.openDocument(stored);
        return false;
    }
    // A path whose file is gone stays stored; the author only gets the refusal.
    prompter.information(Prompter::Tone::Refusal, QStringLiteral("File ") + stored + QStringLiteral(" not found!"));
    return false;
}

bool removeLink(store::TableView& view) { return writeLink(view, QString()); }

} // namespace inkhaven::ui::filelink
