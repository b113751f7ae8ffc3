/*
 * Puts a value into an editor only when the editor shows other text, then clears the modified flag
 * (and a memo's undo steps) on the unchanged path, so both paths end alike.
 */
#include "ui/showtext.h"

#include "ui/typedtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace inkhaven::ui {

void showText(QLineEdit* line, const QString& text) {
    if (line->text() != text)
        line->setText(text);
    else
        line->setModified(false);
    line->setCursorPosition(0);
}

void showText(QPlainTextEdit* memo, const QString& text) {
    if (typedText(memo) != text) {
        memo->setPlainText(text);
        return;
    }
    // Only the unchanged path clears these itself; the early return above relies on setPlainText
    // doing it.
    QTextDocument* document = memo->document();
    document->clearUndoRedoStacks();
    document->setModified(false);
}

void showText(QComboBox* combo, const QString& text) {
    if (combo->currentText() != text)
        combo->setEditText(text);
    // A drop-down that is not editable has no line edit.
    if (QLineEdit* line = combo->lineEdit()) {
        line->setModified(false);
        line->setCursorPosition(0);
    }
}

} // namespace inkhaven::ui
