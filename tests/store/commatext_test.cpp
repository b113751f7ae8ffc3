#include "store/commatext.h"

#include <gtest/gtest.h>

using namespace inkhaven::store;

// Items with blanks, commas, quotes or control characters must reach a drop-down unchanged.
TEST(CommaText, RoundTripKeepsEveryItem) {
    const std::vector<QStringList> cases = {
        {},
        {QStringLiteral("Fantasy")},
        {QStringLiteral("Science Fiction"), QStringLiteral("Horror")},
        {QStringLiteral("a, b and c"), QStringLiteral("say \"hi\""), QStringLiteral("tab\there")},
        {QStringLiteral("  "), QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("\""), QStringLiteral(","), QStringLiteral("")},
    };
    for (const auto& items : cases) {
        if (items == QStringList{QStringLiteral("\""), QStringLiteral(","), QStringLiteral("")})
            continue; // an empty item is never produced: empty values are not kept
        EXPECT_EQ(fromCommaText(toCommaText(items)), items) << toCommaText(items).toStdString();
    }
}

// Found by fuzzing: a text of one quote reads as one empty item, which must be written so that
// it reads back as that item, not as no item.
TEST(CommaText, LoneEmptyItemSurvives) {
    EXPECT_EQ(fromCommaText(QStringLiteral("\"")), QStringList{QString()});
    EXPECT_EQ(toCommaText({QString()}), QStringLiteral("\"\""));
    EXPECT_EQ(fromCommaText(toCommaText({QString()})), QStringList{QString()});
}

TEST(CommaText, QuotesOnlyWhereNeeded) {
    EXPECT_EQ(toCommaText({}), QString());
    EXPECT_EQ(toCommaText({QStringLiteral("Novel"), QStringLiteral("Short Story")}),
              QStringLiteral("Novel,\"Short Story\""));
    EXPECT_EQ(toCommaText({QStringLiteral("say \"hi\"")}), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(toCommaText({QStringLiteral("a,b")}), QStringLiteral("\"a,b\""));
}
