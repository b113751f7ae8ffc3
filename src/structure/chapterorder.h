#pragma once

#include <QCollator>
#include <QString>

namespace inkhaven::tree {
class CodeNode;
class CodeTree;
} // namespace inkhaven::tree

namespace inkhaven::structure {

// The order of siblings in the chapter and scene tree: ascending node text, locale-aware and
// case-sensitive, digits compared as characters, so "Ch 10" comes before "Ch 2". Equal texts
// keep their order.
class ChapterOrder {
public:
    ChapterOrder();
    explicit ChapterOrder(const QLocale& locale);
    int compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }
    QCollatorSortKey key(const QString& text) const { return collator_.sortKey(text); }

    // Puts the children of parent in order; answers whether any of them moved.
    bool sortChildren(tree::CodeTree& tree, tree::CodeNode* parent) const;
    // Sorts the top-level nodes and, below them, the children of every node.
    bool sortAll(tree::CodeTree& tree) const;

private:
    QCollator collator_;
};

} // namespace inkhaven::structure
