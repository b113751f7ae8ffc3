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

// Gives visit each line of stored text in turn (CR LF, CR or LF end a line) until it answers
// false; the answer is whether every line was visited. A tree text holds a line per node, so
// its lines are walked rather than collected first.
template <typename Visit> bool forEachTreeLine(QStringView text, Visit visit);
// Splits stored text into lines, as forEachTreeLine walks them.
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
    std::optional<QString> error;
    forEachTreeLine(text, [&](QStringView line) {
        const int level = treeLineLevel(line);
        const QStringView nodeText = line.mid(level);
        if (maxTextLength > 0 && treeTextTooLong(nodeText, maxTextLength)) {
            error = tooLongError(nodeText, maxTextLength);
            return false;
        }
        if (firstLine) {
            firstLine = false;
            path.assign(1, addNode(root, nodeText.toString()));
            return true;
        }
        const int previous = int(path.size()) - 1;
        if (level > previous + 1) {
            error = invalidLevelError(level, nodeText);
            return false;
        }
        const Handle parent = level == 0 ? root : path[size_t(level - 1)];
        path.resize(size_t(level));
        path.push_back(addNode(parent, nodeText.toString()));
        return true;
    });
    return error;
}

template <typename Visit> bool forEachTreeLine(QStringView text, Visit visit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        if (!visit(text.mid(start, i - start)))
            return false;
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return start >= text.size() || visit(text.mid(start));
}

} // namespace inkhaven::tree
