#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace inkhaven::tree {

struct TreeNode {
    QString text;
    std::vector<TreeNode> children;
    bool operator==(const TreeNode&) const = default;
};
using Tree = std::vector<TreeNode>;

// One line per node in depth-first order: TABs for the level, the text, CR LF.
QString writeTreeText(const Tree& tree);
// Rebuilds tree from text. On a line more than one level deeper than the line before it,
// answers the error "Invalid level (%d) for item "%s"" and keeps the nodes read so far.
std::optional<QString> readTreeText(const QString& text, Tree& tree);

// The same reading for any tree structure: addNode(parentHandle or nullptr-equivalent, text)
// returns the new node's handle. Used to fill widget trees without an intermediate copy. With a
// maxTextLength above 0, a node text longer than that (no code a record can hold) ends the
// reading as a bad line does, so that a damaged text never puts such a line on show.
template <typename Handle, typename AddNode>
std::optional<QString> readTreeTextInto(const QString& text, Handle root, AddNode addNode, int maxTextLength = 0);

// The error readTreeTextInto would answer for text with the same maxTextLength, without
// building anything.
std::optional<QString> treeTextError(const QString& text, int maxTextLength = 0);

// Splits stored text into lines (CR LF, CR or LF end a line).
std::vector<QStringView> treeTextLines(const QString& text);
int treeLineLevel(QStringView line);
QString invalidLevelError(int level, QStringView text);
bool treeTextTooLong(QStringView text, int maxTextLength);
QString tooLongError(QStringView text, int maxTextLength);

template <typename Handle, typename AddNode>
std::optional<QString> readTreeTextInto(const QString& text, Handle root, AddNode addNode, int maxTextLength) {
    // path[i] is the last node read at level i.
    std::vector<Handle> path;
    bool firstLine = true;
    for (QStringView line : treeTextLines(text)) {
        const int level = treeLineLevel(line);
        const QStringView nodeText = line.mid(level);
        if (maxTextLength > 0 && treeTextTooLong(nodeText, maxTextLength))
            return tooLongError(nodeText, maxTextLength);
        if (firstLine) {
            firstLine = false;
            path.assign(1, addNode(root, nodeText.toString()));
            continue;
        }
        const int previous = int(path.size()) - 1;
        if (level > previous + 1)
            return invalidLevelError(level, nodeText);
        const Handle parent = level == 0 ? root : path[size_t(level - 1)];
        path.resize(size_t(level));
        path.push_back(addNode(parent, nodeText.toString()));
    }
    return std::nullopt;
}

} // namespace inkhaven::tree
