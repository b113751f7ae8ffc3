#include "ui/filelink.h"

#include "store/tableview.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

#include <QAction>
#include <QFileInfo>

namespace inkhaven::ui::filelink {
namespace {
const QString column = QStringLiteral("filelink");

bool writeLink(store::TableView& view, Prompter& prompter, const QString& path) {
    if (view.rowCount() == 0 && view.state() != store::TableView::State::Insert)
        return false;
    if (view.setValue(column, path) && view.post())
        return true;
    showError(prompter, view.lastError());
    return false;
}
} // namespace

QString labelText(const QString& storedPath) {
    if (storedPath.isEmpty())
        return QString();
    return QFileInfo(storedPath).fileName();
}

QString noLinkText() { return texts::noLink; }

void setIcons(QAction* link, QAction* removeLink) {
    link->setIcon(standardIcon(QStyle::SP_DirOpenIcon));
    removeLink->setIcon(standardIcon(QStyle::SP_BrowserStop));
}

bool openOrLink(store::TableView& view, Prompter& prompter) {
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
    prompter.information(Prompter::Tone::Refusal, QStringLiteral("File ") + stored + QStringLiteral(" not found!"));
    return false;
}

bool removeLink(store::TableView& view, Prompter& prompter) { return writeLink(view, prompter, QString()); }

} // namespace inkhaven::ui::filelink
