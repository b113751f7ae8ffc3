#include "custom/treetextcheck.h"

#include "tree/treetext.h"

namespace inkhaven::custom {

std::optional<TreeTextProblem> treeTextProblem(const QString& text) {
    // Every line read adds one node, so the bad line is the one after the nodes added.
    int nodes = 0;
    const std::optional<QString> error = tree::readTreeTextInto(text, 0, [&nodes](int, const QString&) {
        ++nodes;
        return 0;
    });
    if (!error)
        return std::nullopt;
    return TreeTextProblem{nodes + 1, *error};
}

} // namespace inkhaven::custom
