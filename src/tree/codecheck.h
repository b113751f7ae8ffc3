#pragma once

#include <QString>

#include <optional>

namespace inkhaven::tree {

// A record code becomes the text of its tree node, and the stored tree text reads leading
// blanks and TABs as indentation and a line break as a new node: such a code would not come
// back. Answers the refusal to show, or nothing when the code can be stored in a column of
// maxLength characters.
std::optional<QString> treeCodeProblem(const QString& code, int maxLength);

// Answers the refusal for a text longer than its column holds, naming the editor's caption.
std::optional<QString> lengthProblem(const QString& caption, const QString& text, int maxLength);

} // namespace inkhaven::tree
