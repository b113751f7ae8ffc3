#pragma once

#include <QString>

#include <optional>

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::structure {

// A chapter or scene code becomes the text of its tree node, and the stored tree text reads
// leading blanks and TABs as indentation and a line break as a new node: such a code would not
// come back. Answers the refusal to show, or nothing when the code can be stored.
std::optional<QString> treeCodeProblem(const QString& code);

// Text columns of chapters and scenes hold at most this many characters.
constexpr int maxFieldLength = 255;
// Answers the refusal for a text longer than its column holds, naming the editor's caption.
std::optional<QString> lengthProblem(const QString& caption, const QString& text);

// Whether a row other than the one with exceptKey has this code in its `no` column.
bool codeInUse(const store::TableView& view, const QString& code, qint64 exceptKey = 0);

} // namespace inkhaven::structure
