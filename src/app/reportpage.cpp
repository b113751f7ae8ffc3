/*
 * Builds a text report of the current book into a text area and lets the author save it to a text
 * file, copy it or clear it through four toolbar actions. The constructor wires each action to its
 * handler with an icon and a shared shortcut. The generator fills Memo1, while save and copy read
 * whatever Memo1 holds at that moment. textArea() hands Memo1 to other code, so its text can be
 * replaced or emptied between generating and saving.
 */
#include "app/reportpage.h"

#include "stats/bookreport.h"
#include "stats/reportfile.h"
#include "store/workspace.h"
#include "tree/codetree.h"
#include "ui/keyboard.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"

#include "ui_reportpage.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace inkhaven::app {
namespace {

// The report's lines as the area holds them: one line break form, the area's own.
QString areaText(const QString& reportText) {
    // Only CRLF pairs become LF; a lone CR stays, so "a\r\nb\rc" becomes "a\nb\rc".
    QString text = reportText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// A tree's nodes as the report walks them.
tree::Tree valueTree(const tree::CodeNode& parent) {
    // Recurses depth first, keeping each node's text and its children in row order; a root without
    // children gives an empty tree.
    tree::Tree nodes;
    nodes.reserve(size_t(parent.childCount()));
    for (int row = 0; row < parent.childCount(); ++row) {
        const tree::CodeNode& child = *parent.child(row);
        nodes.push_back({child.text(), valueTree(child)});
    }
    return nodes;
}

} // namespace

ReportPage::ReportPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::ReportPage>()) {
    ui_->setupUi(this);
    // Matches the name pageEntries gives the Report tab, the name by which the tab is known before
    // it is built.
    setObjectName(QStringLiteral("TabSheet9"));
    setAccessibleName(caption());
    ui_->ReportCreate->setIcon(ui::themeIcon(QStringLiteral("document-print-preview")));
    ui_->ReportSave->setIcon(ui::themeIcon(QStringLiteral("document-save")));
    ui_->ReportClear->setIcon(ui::themeIcon(QStringLiteral("edit-clear")));
    // The same picture as every page's "Copy record data to clipboard".
    ui_->ReportCopy->setIcon(ui::themeIcon(QStringLiteral("edit-copy")));
    connect(ui_->ReportCreate, &QAction::triggered, this, &ReportPage::createbookreport);
    connect(ui_->ReportSave, &QAction::triggered, this, &ReportPage::saveReport);
    connect(ui_->ReportClear, &QAction::triggered, this, &ReportPage::clearReport);
    connect(ui_->ReportCopy, &QAction::triggered, this, &ReportPage::copyReport);
    // The remove binding clears the report, the same key other pages use for deleting.
    ui::setShortcut(ui_->ReportCreate, ui::keys::create);
    ui::setShortcut(ui_->ReportSave, ui::keys::save);
    ui::setShortcut(ui_->ReportClear, ui::keys::remove);
    ui::setShortcut(ui_->ReportCopy, ui::keys::copy);
}

ReportPage::~ReportPage() = default;

QPlainTextEdit* ReportPage::textArea() const { return ui_->Memo1; }
QToolBar* ReportPage::toolBar() const { return ui_->reportToolBar; }

void ReportPage::createbookreport() {
    store::Workspace& workspace = context().workspace;
    // Only a saved book has data to report; a book being created has none in the database yet.
    const qint64 book = workspace.isOpen() ? workspace.currentBookKey() : -1;
    // A closed workspace yields -1 and an unsaved book a key of zero or below, so both show the
    // same notice.
    if (book <= 0) {
        ui::showNoBookCreated(context().prompter);
        return;
    }
    store::Database& db = workspace.database();
    // The trees as the author sees them; ones not read for this book yet as they are stored.
    stats::StoredTrees trees;
    // Both trees must show the current book; if either shows another, both are read from the
    // database, so the report never mixes the two sources.
    const bool shown = workspace.treeShowsCurrentBook(store::Workspace::BookTree::Plot) &&
                       workspace.treeShowsCurrentBook(store::Workspace::BookTree::Chapters);
    if (shown) {
        trees.plots = valueTree(*workspace.plotTree().root());
        trees.structure = valueTree(*workspace.chapterTree().root());
    } else {
        trees = stats::readStoredTrees(db, book);
    }
    stats::BookReport report;
    // When the trees failed, no report is built, and their error takes precedence over the
    // report's own.
    if (trees.error.isEmpty())
        report = stats::createbookreport(db, book, trees.plots, trees.structure);
    const QString error = trees.error.isEmpty() ? report.error : trees.error;
    if (!error.isEmpty()) {
        // On failure the text already in the area is kept.
        workspace.reportFailure(error);
        return;
    }
    ui_->Memo1->setPlainText(areaText(report.text));
}

void ReportPage::saveReport() {
    ui::Prompter& prompter = context().prompter;
    const QString text = ui_->Memo1->toPlainText();
    // Acts on whatever the area now holds, including edits or an area emptied by other use.
    if (text.isEmpty()) {
        prompter.information(ui::Prompter::Tone::Information, QStringLiteral("No Reports to save!"));
        return;
    }
    QString path = prompter.saveFileName(QStringLiteral("Save Report"), QStringLiteral("Text files (*.txt)"));
    // An empty path means the dialog was cancelled, and nothing is shown.
    if (path.isEmpty())
        return;
    // A name typed without an extension becomes a text file, as the dialog's filter suggests.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // Answers an empty text on success or a message saying what went wrong.
    const QString error = stats::saveReportFile(path, text);
    if (!error.isEmpty()) {
        ui::showError(prompter, error);
        return;
    }
    // The path shown includes any ".txt" added above.
    prompter.information(ui::Prompter::Tone::Information, QStringLiteral("Report saved to file ") + path);
}

void ReportPage::clearReport() { ui_->Memo1->clear(); }

void ReportPage::copyReport() {
    ui::Prompter& prompter = context().prompter;
    const QString text = ui_->Memo1->toPlainText();
    if (text.isEmpty()) {
        prompter.information(ui::Prompter::Tone::Information, QStringLiteral("No Report to copy!"));
        return;
    }
    // The clipboard pointer is checked before it is used.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    prompter.information(ui::Prompter::Tone::Information, QStringLiteral("Report Copied to Clipboard!"));
}

} // namespace inkhaven::app
