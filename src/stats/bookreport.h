#pragma once

#include "tree/treetext.h"

#include <QString>

namespace inkhaven::store {
class Database;
}

namespace inkhaven::stats {

// The report's text, every line ended by CR LF, or the database's error text.
struct BookReport {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The plain-text report of a book: its own data, its characters and settings in stored order,
// then its plots in the order of plotTree and its chapters and scenes in the order of
// structureTree (tree nodes whose code names no record of the book are left out). A null value
// is empty text; a memo's line breaks of any form start further lines.
BookReport createbookreport(store::Database& db, qint64 book, const tree::Tree& plotTree,
                            const tree::Tree& structureTree);

// A book's two trees as they are read from its stored tree texts.
struct StoredTrees {
    tree::Tree plots;
    tree::Tree structure;
    // The database's error text; the trees are then empty.
    QString error;
    // A tree text that stopped at a badly indented line: the trees hold the nodes read before it.
    QString treeError;
};
StoredTrees readStoredTrees(store::Database& db, qint64 book);

} // namespace inkhaven::stats
