#include "ui/scratcharea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace inkhaven::ui {

QString ScratchArea::passThrough(const QString& text) {
    if (!area_)
        return text;
    // Filling the area only to empty it again would cost a layout of the whole text (a large
    // tree takes longer to lay out than to store); what the author sees is the same: the area
    // ends empty and a report that was shown there is gone. The text leaves exactly as it came.
    area_->clear();
    return text;
}

void ScratchArea::copyToClipboard(const QString& text) {
    const QString taken = passThrough(text);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(taken);
}

void ScratchArea::clear() {
    if (area_)
        area_->clear();
}

} // namespace inkhaven::ui
