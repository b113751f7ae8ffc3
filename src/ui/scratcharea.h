#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

namespace inkhaven::ui {

// The window's scratch area: every record text for the clipboard, every store of a tree and
// every word count passes through it, and each use leaves it empty, so a report shown there is
// lost. The area is the Report page's text area; until that page is first shown it does not
// exist, there is no report to lose, and the text passes straight through.
class ScratchArea {
public:
    explicit ScratchArea(QPlainTextEdit* area = nullptr) : area_(area) {}
    void setArea(QPlainTextEdit* area) { area_ = area; }

    // Passes text through the area (leaving it empty) and answers the text unchanged.
    QString passThrough(const QString& text);
    // Passes text through the area and puts it on the clipboard as plain text.
    void copyToClipboard(const QString& text);
    void clear();

private:
    QPointer<QPlainTextEdit> area_;
};

} // namespace inkhaven::ui
