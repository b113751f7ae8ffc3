#include "book/filelink.h"

#include "app/prompter.h"
#include "store/tableview.h"

#include <QFileInfo>

namespace inkhaven::book::filelink {
namespace {
const QString column = QStringLiteral("filelink");

bool writeLink(store::TableView& view, app::Prompter& prompter, const QString& path) {
    if (view.rowCount() == 0 && view.state() != store::TableView::State::Insert)
        return false;
    if (view.setValue(column, path) && view.post())
        return true;
    prompter.message(QStringLiteral("Error"), view.lastError(), app::Prompter::Icon::Error);
    return false;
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
        return writeLink(view, prompter, QFileInfo(chosen).absoluteFilePath());
    }
    if (QFileInfo::exists(stored)) {
        prompter.openDocument(stored);
        return false;
    }
    prompter.information(app::Prompter::Tone::Refusal, QStringLiteral("File ") + stored + QStringLiteral(" not found!"));
    return false;
}

bool removeLink(store::TableView& view, app::Prompter& prompter) { return writeLink(view, prompter, QString()); }

} // namespace inkhaven::book::filelink
