#pragma once

#include "ui/page.h"

#include <memory>

class QPlainTextEdit;
class QToolBar;

namespace Ui {
class ReportPage;
}

namespace inkhaven::app {

// The Report page: the report text area above the report toolbar.
class ReportPage : public ui::Page {
    Q_OBJECT
public:
    explicit ReportPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~ReportPage() override;
    QString caption() const override { return QStringLiteral("Report"); }
    QPlainTextEdit* textArea() const;
    QToolBar* toolBar() const;

private:
    std::unique_ptr<Ui::ReportPage> ui_;
};

} // namespace inkhaven::app
