#pragma once

#include <QString>

class QPlainTextEdit;

namespace inkhaven::ui {

// The text of a memo exactly as the author typed or pasted it: line breaks as line feeds, and
// every other character as it is, no-break spaces and line separators (U+2028) included, where
// QPlainTextEdit::toPlainText() would turn them into blanks and line feeds and so change a memo
// that nobody touched.
QString typedText(const QPlainTextEdit* memo);

} // namespace inkhaven::ui
