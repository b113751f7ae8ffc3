#pragma once

#include "store/viewfunctions.h"
#include "tree/codecheck.h"

#include <QString>

#include <optional>

namespace inkhaven::structure {

// Text columns of chapters and scenes hold at most this many characters.
constexpr int maxFieldLength = 255;

// A chapter or scene code that the tree text could not keep, or that is too long.
inline std::optional<QString> treeCodeProblem(const QString& code) {
    return tree::treeCodeProblem(code, maxFieldLength);
}
inline std::optional<QString> lengthProblem(const QString& caption, const QString& text) {
    return tree::lengthProblem(caption, text, maxFieldLength);
}

using store::findFirstRow;
using store::findRowByKey;
// Whether a row other than the one with exceptKey has this code in its `no` column (exactly, the
// pending edit counted); an empty code is in no row. Looked up in the view's index, never a walk.
bool codeInUse(const store::TableView& view, const QString& code, qint64 exceptKey = 0);

} // namespace inkhaven::structure
