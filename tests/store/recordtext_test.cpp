#include "store/recordtext.h"

#include <gtest/gtest.h>

using inkhaven::store::RecordTextBuilder;

// Every kind of line break a memo can hold ends a line and becomes CR LF, so a pasted text has
// one kind of line end throughout; a break at the end leaves an empty last line.
TEST(RecordTextBuilder, MemoLineBreaksBecomeCrLf) {
    struct Case {
        const char* name;
        QString memo;
        QString lines;
    };
    const QString ls(QChar::LineSeparator);
    const QString ps(QChar::ParagraphSeparator);
    const Case cases[] = {
        {"empty", QString(), QStringLiteral("\r\n")},
        {"one line", QStringLiteral("One"), QStringLiteral("One\r\n")},
        {"CR LF", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb\r\n")},
        {"lone CR", QStringLiteral("a\rb"), QStringLiteral("a\r\nb\r\n")},
        {"lone LF", QStringLiteral("a\nb"), QStringLiteral("a\r\nb\r\n")},
        {"line separator", QStringLiteral("a") + ls + QStringLiteral("b"), QStringLiteral("a\r\nb\r\n")},
        {"paragraph separator", QStringLiteral("a") + ps + QStringLiteral("b"), QStringLiteral("a\r\nb\r\n")},
        {"LF CR is two breaks", QStringLiteral("a\n\rb"), QStringLiteral("a\r\n\r\nb\r\n")},
        {"break at the end", QStringLiteral("a\n"), QStringLiteral("a\r\n\r\n")},
        {"mixed", QStringLiteral("a\r\n\nb\r") + ls, QStringLiteral("a\r\n\r\nb\r\n\r\n\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordTextBuilder().memo(c.memo).text(), c.lines) << c.name;
}

TEST(RecordTextBuilder, LinesAndLabelsEndWithCrLf) {
    const QString text = RecordTextBuilder()
                             .line(QStringLiteral("Name: "), QStringLiteral("Harbour"))
                             .line(QStringLiteral("Description:"))
                             .memo(QStringLiteral("Wet\nand cold"))
                             .line(QStringLiteral("Empty: "), QString())
                             .text();
    EXPECT_EQ(text, QStringLiteral("Name: Harbour\r\nDescription:\r\nWet\r\nand cold\r\nEmpty: \r\n"));
}
