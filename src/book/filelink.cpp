/*
 * Keeps the book row's link to an external file. When a link is stored, it opens the file if it
 * exists; when none is stored, it asks for one; it can also clear the link. Both kinds of write go
 * through one helper, which sets the column and posts the row.
 */
#include "book/filelink.h"

#include "app/prompter.h"
#include "store/tableview.h"

#include <QFileInfo>

namespace inkhaven::book::filelink {
namespace {
const QString column = QStringLiteral("filelink");

// A failure is said by the view; the row then stays in editing.
bool writeLink(store::TableView& view, const QString& path) {
    // With no row and no new row under way there is nothing to hold the link, so nothing is set or
    // posted.
    if (view.rowCount() == 0 && view.state() != store::TableView::State::Insert)
        return false;
    return view.setValue(column, path) && view.post();
}
} // namespace

QString labelText(const QString& storedPath) {
    if (storedPath.isEmpty())
        return QString();
    return QFileInfo(storedPath).fileName();
}

bool openOrLink(store::TableView& view, app::Prompter& prompter) {
    const QString stored = view.text(column);
    if (stored.isEmpty()) {
        const QString chosen = prompter.openFileName(QStringLiteral("Link to external file"),
                                                     QStringLiteral("*.doc;*.rtf;*.txt (*.doc *.rtf *.txt)"));
        if (chosen.isEmpty())
            return false;
        // The absolute path is stored, so the link does not depend on the working directory. Only
        // this branch can return true.
        return writeLink(view, QFileInfo(chosen).absoluteFilePath());
    }
    // A stored link whose file is missing is reported, and the row is left as it is.
    if (QFileInfo::exists(stored)) {
        prompter.openDocument(stored);
        return false;
    }
    prompter.information(app::Prompter::Tone::Refusal, QStringLiteral("File ") + stored + QStringLiteral(" not found!"));
    return false;
}

bool removeLink(store::TableView& view) { return writeLink(view, QString()); }

} // namespace inkhaven::book::filelink
