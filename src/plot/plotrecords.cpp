#include "plot/plotrecords.h"

#include "store/recordtext.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codecheck.h"
#include "tree/codetree.h"

#include <algorithm>

namespace inkhaven::plot {

namespace {

const QString codeColumn = QStringLiteral("plotcode");
const QString titleColumn = QStringLiteral("Title");
const QString beginColumn = QStringLiteral("Startdes");
const QString endingColumn = QStringLiteral("enddes");

} // namespace

std::optional<QString> plotFieldsProblem(const PlotFields& fields) {
    if (auto problem = tree::treeCodeProblem(fields.code, codeLength))
        return problem;
    return tree::lengthProblem(QStringLiteral("Title"), fields.title, titleLength);
}

QString plot2txt(const PlotFields& fields) {
    return store::RecordTextBuilder()
        .line(QStringLiteral("Plot Code: "), fields.code)
        .line(QStringLiteral("Title: "), fields.title)
        .line(QStringLiteral("Begin:"))
        .memo(fields.begin)
        .line(QStringLiteral("End:"))
        .memo(fields.ending)
        .text();
}

PlotBook::PlotBook(store::Workspace& workspace) : workspace_(workspace) {}

store::TableView& PlotBook::view() const { return workspace_.plot(); }

tree::CodeTree& PlotBook::tree() const { return workspace_.plotTree(); }

int PlotBook::recordRow(const tree::CodeNode* node) const {
    if (!node || node->isRoot() || !view().isOpen())
        return -1;
    return store::findFirstRow(view(), codeColumn, node->text());
}

PlotFields PlotBook::fieldsAt(int row) const {
    const store::TableView& plots = view();
    // A column that holds no value reads as empty text.
    const auto text = [&](const QString& column) { return plots.valueAt(row, plots.columnIndex(column)).toString(); };
    return PlotFields{text(codeColumn), text(titleColumn), text(beginColumn), text(endingColumn)};
}

bool PlotBook::plotcodeexist(const QString& code) {
    // Rows written elsewhere count too. A view that cannot read its rows has said so; the code
    // is then checked against the rows it still knows.
    [[maybe_unused]] const bool read = store::refreshtable(view());
    return store::findFirstRow(view(), codeColumn, code) >= 0;
}

bool PlotBook::writeFields(const PlotFields& fields) {
    store::TableView& plots = view();
    return plots.setValue(codeColumn, fields.code) && plots.setValue(titleColumn, fields.title) &&
           plots.setValue(beginColumn, fields.begin) && plots.setValue(endingColumn, fields.ending) && plots.post();
}

bool PlotBook::storeTree() { return workspace_.storeTree(store::Workspace::BookTree::Plot); }

tree::CodeNode* PlotBook::addplot(tree::CodeNode* anchor, const PlotFields& fields) {
    tree::CodeNode* parent = tree().isEmpty() || !anchor ? tree().root() : anchor->parent();
    return add(parent, fields);
}

tree::CodeNode* PlotBook::addsubplot(tree::CodeNode* anchor, const PlotFields& fields) {
    tree::CodeNode* parent = tree().isEmpty() || !anchor ? tree().root() : anchor;
    return add(parent, fields);
}

tree::CodeNode* PlotBook::add(tree::CodeNode* parent, const PlotFields& fields) {
    if (!workspace_.treeShowsCurrentBook(store::Workspace::BookTree::Plot))
        return nullptr;
    tree::CodeNode* node = nullptr;
    // The record and the tree that shows it are stored together: a record no node shows would
    // stay invisible until the next deletion swept it away.
    const bool ok = workspace_.writeWhole([&] {
        node = tree().append(parent, fields.code);
        return view().append() && writeFields(fields) && storeTree();
    });
    if (!ok) {
        // Only the new node goes: what the author arranged and typed stays for another try.
        if (node)
            tree().remove(node);
        rereadViews();
        return nullptr;
    }
    return node;
}

bool PlotBook::savePlot(qint64 key, tree::CodeNode* node, const PlotFields& fields) {
    if (!node || node->isRoot() || !workspace_.treeShowsCurrentBook(store::Workspace::BookTree::Plot))
        return false;
    const QString oldCode = node->text();
    const bool ok = workspace_.writeWhole([&] {
        const int row = store::findRowByKey(view(), key);
        if (row < 0 || !view().moveTo(row) || !writeFields(fields))
            return false;
        tree().setText(node, fields.code);
        return storeTree();
    });
    if (!ok) {
        tree().setText(node, oldCode);
        rereadViews();
    }
    return ok;
}

bool PlotBook::deleteplot(tree::CodeNode* node, qint64 ownKey) {
    if (!node || node->isRoot() || !workspace_.treeShowsCurrentBook(store::Workspace::BookTree::Plot))
        return false;
    // The tree is stored as it will be without the subtree before the subtree goes: a failure
    // leaves the tree on screen as the author arranged it, and the text is written only once.
    // The plot's own record goes with the sweep's in one statement.
    const bool ok = workspace_.writeWhole([&] {
        if (!workspace_.storeTreeText(store::Workspace::BookTree::Plot, tree().textWithout(node)))
            return false;
        std::vector<int> rows = orphanRows(node);
        if (ownKey != 0)
            if (const int own = store::findRowByKey(view(), ownKey); own >= 0)
                rows.push_back(own);
        return view().removeRows(std::move(rows));
    });
    if (!ok) {
        rereadViews();
        return false;
    }
    tree().remove(node);
    return true;
}

bool PlotBook::delnotreedata() { return view().removeRows(orphanRows(nullptr)); }

namespace {

// The texts of the nodes below parent, leaving out the subtree of left.
void collectTexts(const tree::CodeNode* parent, const tree::CodeNode* left, std::vector<QStringView>& texts) {
    for (int i = 0; i < parent->childCount(); ++i) {
        const tree::CodeNode* node = parent->child(i);
        if (node == left)
            continue;
        texts.push_back(node->text());
        collectTexts(node, left, texts);
    }
}

} // namespace

std::vector<int> PlotBook::orphanRows(const tree::CodeNode* leaving) const {
    // A sorted list of views of the node texts: no copies of the texts and no hashing of
    // thousands of short codes.
    std::vector<QStringView> shown;
    shown.reserve(size_t(tree().nodeCount()));
    collectTexts(tree().root(), leaving, shown);
    std::sort(shown.begin(), shown.end());
    const store::TableView& plots = view();
    const int code = plots.columnIndex(codeColumn);
    std::vector<int> rows;
    // A record whose code holds no value counts as having the empty code.
    for (int row = 0; row < plots.rowCount(); ++row) {
        const QString text = plots.valueAt(row, code).toString();
        if (!std::binary_search(shown.begin(), shown.end(), QStringView(text)))
            rows.push_back(row);
    }
    return rows;
}

void PlotBook::rereadViews() {
    view().cancel();
    // Views that cannot read their rows again say so and show none.
    if (!store::rereadKeepingRow(workspace_.book()))
        return;
    [[maybe_unused]] const bool read = store::refreshtable(view());
}

} // namespace inkhaven::plot
