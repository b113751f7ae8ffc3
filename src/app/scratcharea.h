#pragma once

#include <QString>

class QPlainTextEdit;

namespace inkhaven::app {

// The Report page's text area, which every record text for the clipboard, every store of a
// tree and every word count passes through: each use leaves it empty, so a report shown
// there is lost.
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
    QPlainTextEdit* area_;
};

} // namespace inkhaven::app
