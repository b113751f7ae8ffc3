#include "tree/treetext.h"

#include "tree/textlength.h"

namespace inkhaven::tree {
namespace {
void writeNodes(const Tree& nodes, int level, QString& out) {
    for (const auto& node : nodes) {
        out += QString(level, QLatin1Char('\t'));
        out += node.text;
        out += QStringLiteral("\r\n");
        writeNodes(node.children, level + 1, out);
    }
}
} // namespace

QString writeTreeText(const Tree& tree) {
    QString out;
    writeNodes(tree, 0, out);
    return out;
}

std::vector<QStringView> treeTextLines(const QString& text) {
    std::vector<QStringView> lines;
    forEachTreeLine(text, [&lines](QStringView line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

int treeLineLevel(QStringView line) {
    int level = 0;
    while (level < line.size() && (line[level] == QLatin1Char('\t') || line[level] == QLatin1Char(' ')))
        ++level;
    return level;
}

std::optional<QString> treeTextError(const QString& text, int maxTextLength) {
    // The level of the line before, as readTreeTextInto keeps it: the first line stands at the
    // top whatever its indent.
    int previous = -1;
    std::optional<QString> error;
    forEachTreeLine(text, [&](QStringView line) {
        const int level = treeLineLevel(line);
        if (maxTextLength > 0 && treeTextTooLong(line.mid(level), maxTextLength)) {
            error = tooLongError(line.mid(level), maxTextLength);
            return false;
        }
        if (previous >= 0 && level > previous + 1) {
            error = invalidLevelError(level, line.mid(level));
            return false;
        }
        previous = previous < 0 ? 0 : level;
        return true;
    });
    return error;
}

QString invalidLevelError(int level, QStringView text) {
    return QStringLiteral("Invalid level (%1) for item \"%2\"").arg(level).arg(text);
}

bool treeTextTooLong(QStringView text, int maxTextLength) {
    // Each character takes one or two UTF-16 units: most texts are settled without counting.
    if (text.size() <= maxTextLength)
        return false;
    return text.size() > 2 * qsizetype(maxTextLength) || storedLength(text.toString()) > maxTextLength;
}

QString tooLongError(QStringView text, int maxTextLength) {
    // The text itself may be megabytes long: only its beginning names it.
    constexpr int shown = 20;
    return QStringLiteral("Item \"%1...\" is longer than %2 characters").arg(text.left(shown)).arg(maxTextLength);
}

std::optional<QString> readTreeText(const QString& text, Tree& tree) {
    tree.clear();
    // Children are appended through pointers; a vector may move its elements, so the handle is
    // the path of indices from the top.
    using Handle = std::vector<size_t>;
    auto nodeAt = [&tree](const Handle& path) -> Tree& {
        Tree* nodes = &tree;
        for (size_t index : path)
            nodes = &(*nodes)[index].children;
        return *nodes;
    };
    return readTreeTextInto(text, Handle{}, [&](const Handle& parent, QString nodeText) {
        Tree& siblings = nodeAt(parent);
        siblings.push_back(TreeNode{std::move(nodeText), {}});
        Handle child = parent;
        child.push_back(siblings.size() - 1);
        return child;
    });
}

} // namespace inkhaven::tree
