#include "app/reportpage.h"

#include "ui_reportpage.h"

namespace inkhaven::app {

ReportPage::ReportPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::ReportPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet9"));
}

ReportPage::~ReportPage() = default;

QPlainTextEdit* ReportPage::textArea() const { return ui_->Memo1; }
QToolBar* ReportPage::toolBar() const { return ui_->reportToolBar; }

} // namespace inkhaven::app
