#pragma once

#include <QString>

#include <optional>

namespace inkhaven::custom {

// Where a tree text stops being readable: the line (counted from 1) and the reader's error.
struct TreeTextProblem {
    int line = 0;
    QString error;
};
// Nothing when the whole text reads as a tree.
std::optional<TreeTextProblem> treeTextProblem(const QString& text);

} // namespace inkhaven::custom
