/*
 * Orders the sibling nodes of a CodeTree by collating their texts with the rules the constructor
 * sets on the collator. sortChildren and sortAll hand the tree a callback that reorders each
 * sibling vector in place. The callback first checks whether the siblings are already in order,
 * and it sorts only when they are not.
 */
#include "structure/chapterorder.h"

#include "tree/codetree.h"

#include <algorithm>

namespace inkhaven::structure {

ChapterOrder::ChapterOrder() : ChapterOrder(QLocale()) {}

ChapterOrder::ChapterOrder(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseSensitive);
    collator_.setNumericMode(false);
    collator_.setIgnorePunctuation(false);
}

namespace {

void arrangeInOrder(const ChapterOrder& order, std::vector<tree::CodeNode*>& siblings) {
    // A tree stored by this program is already in order, so one pass usually settles it.
    bool sorted = true;
    // The scan stops at the first pair that is out of order. For example, "B" followed by "A" ends
    // it after one comparison.
    for (size_t i = 1; i < siblings.size() && sorted; ++i)
        sorted = order.compare(siblings[i - 1]->text(), siblings[i]->text()) <= 0;
    if (sorted)
        return;
    struct Keyed {
        QCollatorSortKey key;
        tree::CodeNode* node;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(siblings.size());
    // Each text gets one sort key, so the sort compares precomputed keys and does not collate the
    // strings again on every comparison.
    for (tree::CodeNode* node : siblings)
        keyed.push_back(Keyed{order.key(node->text()), node});
    // Because the sort is stable, nodes whose keys compare equal keep their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        siblings[i] = keyed[i].node;
}

} // namespace

bool ChapterOrder::sortChildren(tree::CodeTree& tree, tree::CodeNode* parent) const {
    return tree.rearrange(parent, tree::CodeTree::Scope::Children,
                          [this](std::vector<tree::CodeNode*>& siblings) { arrangeInOrder(*this, siblings); });
}

bool ChapterOrder::sortAll(tree::CodeTree& tree) const {
    return tree.rearrange(tree.root(), tree::CodeTree::Scope::Subtree,
                          [this](std::vector<tree::CodeNode*>& siblings) { arrangeInOrder(*this, siblings); });
}

} // namespace inkhaven::structure
