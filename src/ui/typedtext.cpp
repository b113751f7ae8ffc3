#include "ui/typedtext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace inkhaven::ui {

QString typedText(const QPlainTextEdit* memo) {
    // Only the document's own paragraph breaks stand for line feeds in the raw text.
    return memo->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace inkhaven::ui
