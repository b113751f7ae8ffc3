#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace inkhaven::ui {

// The program puts a value into an editor. An editor given the text it already shows would still
// be laid out and drawn again (a memo its whole text): a list read again, or a record beside one
// with the same values, then shows without that work. Either way the editor ends as setting the
// text leaves it: holding the value, not modified, with no undo steps of another record (a memo),
// and a one-line editor showing the text from its start.
void showText(QLineEdit* line, const QString& text);
void showText(QPlainTextEdit* memo, const QString& text);
// An editable drop-down's typed text.
void showText(QComboBox* combo, const QString& text);

} // namespace inkhaven::ui
