/*
 * Tests the plain-text form of a tree. Written, each node is a line with one tab per level, ended
 * by CR LF. Read back, any line ending is accepted and each tab or space counts as one level. A
 * line more than one level deeper than the line before it stops the reading with a message, and
 * the nodes read before it are kept.
 */
#include "tree/treetext.h"

#include <gtest/gtest.h>

using namespace inkhaven::tree;

namespace {
// Builds a node from UTF-8 text with optional children, so nested trees can be written inline.
TreeNode node(const char* text, Tree children = {}) { return TreeNode{QString::fromUtf8(text), std::move(children)}; }
} // namespace

TEST(TreeText, WritesTabsAndCrLfForEveryLine) {
    const Tree tree = {node("A", {node("B", {node("C")}), node("D")}), node("E")};
    // Each line gets as many tabs as its depth: C, under B under A, gets two. An empty tree writes
    // nothing.
    EXPECT_EQ(writeTreeText(tree), QStringLiteral("A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n"));
    EXPECT_EQ(writeTreeText({}), QString());
}

TEST(TreeText, ReadsBackWhatWasWritten) {
    const Tree tree = {node("Ch 1", {node("Sc 1"), node("Sc 2", {node("deep")})}), node("Ch 2"),
                       node("Ch 3", {node("x")})};
    Tree read;
    // No error means a clean read, and the tree read must equal the one written, order and nesting
    // included.
    EXPECT_FALSE(readTreeText(writeTreeText(tree), read));
    EXPECT_EQ(read, tree);
}

// One reading rule: the text, the tree it must give, and the error message, or nullopt when the
// text is valid.
struct ReadCase {
    const char* name;
    QString text;
    Tree expected;
    std::optional<QString> error;
};

TEST(TreeText, ReadingRules) {
    const std::vector<ReadCase> cases = {
        {"empty text gives an empty tree", QString(), {}, std::nullopt},
        {"last line without ending", QStringLiteral("A"), {node("A")}, std::nullopt},
        {"CR, LF and CR LF all end lines",
         QStringLiteral("A\r\tB\n\tC\r\nD"),
         {node("A", {node("B"), node("C")}), node("D")},
         std::nullopt},
        {"spaces count one level each",
         QStringLiteral("A\n B\n  C\n"),
         {node("A", {node("B", {node("C")})})},
         std::nullopt},
        {"going up several levels",
         QStringLiteral("A\n\tB\n\t\tC\n\tD\nE\n"),
         {node("A", {node("B", {node("C")}), node("D")}), node("E")},
         std::nullopt},
        {"first line is top level whatever its indentation",
         QStringLiteral("\t\tA\r\n\tB\r\n"),
         {node("A", {node("B")})},
         std::nullopt},
        {"same indentation as an indented first line is two levels too deep",
         QStringLiteral("\t\tA\r\n\t\tB\r\n"),
         {node("A")},
         QStringLiteral("Invalid level (2) for item \"B\"")},
        {"jump of two levels stops and keeps what was read",
         QStringLiteral("A\r\nB\r\n\t\t\tC\r\nD\r\n"),
         {node("A"), node("B")},
         QStringLiteral("Invalid level (3) for item \"C\"")},
    };
    for (const auto& c : cases) {
        // The tree starts non-empty, so each case also proves that reading replaces what was there
        // instead of adding to it.
        Tree tree = {node("stale")};
        const auto error = readTreeText(c.text, tree);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(tree, c.expected) << c.name;
        // The check alone must find the same error as a full read.
        EXPECT_EQ(treeTextError(c.text), c.error) << c.name << " (checked without reading)";
    }
}

// A node text that begins with blanks cannot survive: it comes back one level deeper.
TEST(TreeText, LeadingBlanksBecomeIndentation) {
    Tree tree;
    // " x" is written at level 0, but its leading space reads as one level, so it becomes A's
    // child without the space.
    EXPECT_FALSE(readTreeText(writeTreeText({node("A"), node(" x")}), tree));
    ASSERT_EQ(tree.size(), 1u);
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].text, QStringLiteral("x"));
    // A tab plus two spaces reads as level 3 under the level-0 A, a jump of three levels, so the
    // read fails.
    EXPECT_TRUE(readTreeText(writeTreeText({node("A", {node("  x")})}), tree).has_value());
}
