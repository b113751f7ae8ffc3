#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace inkhaven::store {
class TableView;
class Workspace;
} // namespace inkhaven::store

namespace inkhaven::tree {
class CodeNode;
class CodeTree;
} // namespace inkhaven::tree

namespace inkhaven::plot {

// What the plot editor shows: "Code", "Title", "Begin" and "Ending".
struct PlotFields {
    QString code;
    QString title;
    QString begin;
    QString ending;
    bool operator==(const PlotFields&) const = default;
};

// The `plotcode` and `Title` columns hold at most this many characters.
inline constexpr int codeLength = 10;
inline constexpr int titleLength = 50;

// A code the tree text cannot keep or the column cannot hold, or a title too long for its
// column: the refusal to show, or nothing when the fields can be stored. An empty code is the
// caller's to refuse with its own message.
std::optional<QString> plotFieldsProblem(const PlotFields& fields);

// "Copy record data to clipboard": six lines, each ended by CR LF.
QString plot2txt(const PlotFields& fields);

// The current book's plots and its plot tree, changed together: the record of a node is the
// first plot of the book, in the view's order, whose code is the node's text. Every write that
// touches records and the stored tree runs in one transaction and is undone whole when any part
// of it fails (the failure has been said through the workspace then): the tree shows what it
// showed before.
class PlotBook {
public:
    explicit PlotBook(store::Workspace& workspace);

    store::TableView& view() const;
    tree::CodeTree& tree() const;

    // The row of the node's record in the plot view, or -1 when the node has none.
    int recordRow(const tree::CodeNode* node) const;
    PlotFields fieldsAt(int row) const;

    // Reads the book's plots again and answers whether one of them has exactly this code. The
    // empty code is never in use.
    bool plotcodeexist(const QString& code);

    // A new plot: a node as the last sibling of anchor (the last top-level node when anchor is
    // a top-level node), and its record. anchor is ignored while the tree is empty. Answers the
    // new node, or nullptr when nothing was added.
    tree::CodeNode* addplot(tree::CodeNode* anchor, const PlotFields& fields);
    // A new sub plot: a node as the last child of anchor, and its record.
    tree::CodeNode* addsubplot(tree::CodeNode* anchor, const PlotFields& fields);
    // Writes the fields into the record with this key and gives its node the code.
    bool savePlot(qint64 key, tree::CodeNode* node, const PlotFields& fields);
    // Deletes the record with ownKey (0 for none), the node with its subtree, stores the tree
    // and sweeps the records no node shows any more.
    bool deleteplot(tree::CodeNode* node, qint64 ownKey);
    // Deletes every plot of the book whose code is the text of no node (run inside the
    // caller's transaction).
    bool delnotreedata();

private:
    // The rows of the plots whose code is the text of no node once leaving's subtree is gone
    // (nullptr: of no node of the tree).
    std::vector<int> orphanRows(const tree::CodeNode* leaving) const;
    tree::CodeNode* add(tree::CodeNode* parent, const PlotFields& fields);
    bool writeFields(const PlotFields& fields);
    bool storeTree();
    // After a failed write the database is as before: the views read it again.
    void rereadViews();

    store::Workspace& workspace_;
};

} // namespace inkhaven::plot
