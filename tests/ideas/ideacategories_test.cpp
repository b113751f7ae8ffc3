#include "ideas/ideacategories.h"
#include "ideas/ideatext.h"

#include <gtest/gtest.h>

using inkhaven::ideas::sameCategoryName;

namespace {

struct NameCase {
    const char* name;
    const char16_t* a;
    const char16_t* b;
    bool same;
};

// Only the letters A to Z are folded: a fold by the full Unicode rules would refuse "Été" next
// to "été" and take the dotted capital I for "i".
const NameCase nameCases[] = {
    {"ascii_case", u"Travel", u"travel", true},
    {"all_capitals", u"TRAVEL", u"Travel", true},
    {"different_words", u"Travel", u"Travels", false},
    {"accented_capital", u"\u00C9t\u00E9", u"\u00E9t\u00E9", false},
    {"german_sharp_s", u"Stra\u00DFe", u"STRASSE", false},
    {"dotted_capital_i", u"\u0130stanbul", u"istanbul", false},
    {"punctuation_kept", u"Bob's \"50%\";", u"BOB'S \"50%\";", true},
    {"blanks_count", u"Travel ", u"travel", false},
};

class CategoryNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CategoryNames, FoldOnlyAToZ) {
    const NameCase& c = GetParam();
    EXPECT_EQ(sameCategoryName(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.same);
}

INSTANTIATE_TEST_SUITE_P(Ideas, CategoryNames, ::testing::ValuesIn(nameCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The body keeps its own line breaks, each ended by CR LF like every line of a record text.
TEST(IdeaText, TitleDescriptionAndTheBodyLines) {
    EXPECT_EQ(inkhaven::ideas::idea2txt(QStringLiteral("Trams"), QStringLiteral("Ride early\nSee times\u2029End")),
              QStringLiteral("Title: Trams\r\nDescription:\r\nRide early\r\nSee times\r\nEnd\r\n"));
    EXPECT_EQ(inkhaven::ideas::idea2txt(QString(), QString()), QStringLiteral("Title: \r\nDescription:\r\n\r\n"));
}

} // namespace
