#include "app/scratcharea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace inkhaven::app {

QString ScratchArea::passThrough(const QString& text) {
    if (!area_)
        return text;
    area_->clear();
    area_->setPlainText(text);
    // The area keeps line ends as the text gave them; what leaves it is exactly what went in.
    const QString taken = text;
    area_->clear();
    return taken;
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

} // namespace inkhaven::app
