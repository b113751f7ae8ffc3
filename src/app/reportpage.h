#pragma once

#include "ui/page.h"

#include <memory>

class QPlainTextEdit;
class QToolBar;

namespace Ui {
class ReportPage;
}

namespace inkhaven::app {

// The Report page: the report text area above the report toolbar. The area is also the
// window's scratch area, so whatever passes through it replaces a report shown there.
class ReportPage : public ui::Page {
    Q_OBJECT
public:
    explicit ReportPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~ReportPage() override;
    QString caption() const override { return QStringLiteral("Report"); }
    QPlainTextEdit* textArea() const;
    QToolBar* toolBar() const;

    // "Create Book Report": the area shows the current book's report.
    void createbookreport();
    // "Save to text file": the area's lines to a file the author names, CR LF ended.
    void saveReport();
    // "Clear Report".
    void clearReport();
    // "Copy report data to clipboard".
    void copyReport();

private:
    std::unique_ptr<Ui::ReportPage> ui_;
};

} // namespace inkhaven::app
