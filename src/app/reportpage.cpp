#include "app/reportpage.h"

#include "stats/bookreport.h"
#include "stats/reportfile.h"
#include "store/workspace.h"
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
    QString text = reportText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

ReportPage::ReportPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::ReportPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet9"));
    setAccessibleName(caption());
    ui_->ReportCreate->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    ui_->ReportSave->setIcon(ui::standardIcon(QStyle::SP_DialogSaveButton));
    ui_->ReportClear->setIcon(ui::standardIcon(QStyle::SP_DialogResetButton));
    // The same picture as every page's "Copy record data to clipboard".
    ui_->ReportCopy->setIcon(ui::standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(ui_->ReportCreate, &QAction::triggered, this, &ReportPage::createbookreport);
    connect(ui_->ReportSave, &QAction::triggered, this, &ReportPage::saveReport);
    connect(ui_->ReportClear, &QAction::triggered, this, &ReportPage::clearReport);
    connect(ui_->ReportCopy, &QAction::triggered, this, &ReportPage::copyReport);
}

ReportPage::~ReportPage() = default;

QPlainTextEdit* ReportPage::textArea() const { return ui_->Memo1; }
QToolBar* ReportPage::toolBar() const { return ui_->reportToolBar; }

void ReportPage::createbookreport() {
    store::Workspace& workspace = context().workspace;
    ui::Prompter& prompter = context().prompter;
    store::TableView& book = workspace.book();
    // Only a saved book has data to report; a book being created has none in the database yet.
    const QVariant idx = workspace.isOpen() && !book.isEmpty() ? book.value(QStringLiteral("idx")) : QVariant();
    if (idx.isNull()) {
        ui::showNoBookCreated(prompter);
        return;
    }
    store::Database& db = workspace.database();
    const stats::StoredTrees trees = stats::readStoredTrees(db, idx.toLongLong());
    if (!trees.error.isEmpty()) {
        ui::showError(prompter, trees.error);
        return;
    }
    const stats::BookReport report = stats::createbookreport(db, idx.toLongLong(), trees.plots, trees.structure);
    if (!report.ok()) {
        ui::showError(prompter, report.error);
        return;
    }
    ui_->Memo1->setPlainText(areaText(report.text));
}

void ReportPage::saveReport() {
    ui::Prompter& prompter = context().prompter;
    const QString text = ui_->Memo1->toPlainText();
    if (text.isEmpty()) {
        prompter.information(ui::Prompter::Tone::Information, QStringLiteral("No Reports to save!"));
        return;
    }
    QString path = prompter.saveFileName(QStringLiteral("Save Report"), QStringLiteral("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    // A name typed without an extension becomes a text file, as the dialog's filter suggests.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    const QString error = stats::saveReportFile(path, text);
    if (!error.isEmpty()) {
        ui::showError(prompter, error);
        return;
    }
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
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    prompter.information(ui::Prompter::Tone::Information, QStringLiteral("Report Copied to Clipboard!"));
}

} // namespace inkhaven::app
