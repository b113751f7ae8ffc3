#include "ideas/ideacategories.h"
#include "ideas/ideatext.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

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

// Deleting a category takes the one of exactly the name given, else the first that is the same
// name by the rule above; never an earlier category that differs in an accented capital.
TEST(IdeaCategories, DeleteTakesTheCategoryOfExactlyThatName) {
    using inkhaven::ideas::CategoryChange;
    struct Case {
        const char16_t* name;
        CategoryChange change;
        QStringList left;
    };
    const QString capital = QString::fromUtf16(u"\u00C9t\u00E9");
    const QString small = QString::fromUtf16(u"\u00E9t\u00E9");
    const Case cases[] = {
        {u"\u00E9t\u00E9", CategoryChange::Done, {capital, QStringLiteral("Work")}},
        {u"\u00C9t\u00E9", CategoryChange::Done, {small, QStringLiteral("Work")}},
        {u"WORK", CategoryChange::Done, {capital, small}},
        {u"Work ", CategoryChange::NotFound, {capital, small, QStringLiteral("Work")}},
        {u"\u00C9T\u00C9", CategoryChange::NotFound, {capital, small, QStringLiteral("Work")}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        inkhaven::testing::TempProgramFolder folder;
        inkhaven::testing::Fixture db{folder.databasePath()};
        for (const QString& category : {capital, small, QStringLiteral("Work")})
            db.insert(QStringLiteral("idea_category"), {{QStringLiteral("category"), category}});
        db.commit();
        inkhaven::store::Workspace ws;
        ws.setProgramFolder(folder.path());
        ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
        EXPECT_EQ(inkhaven::ideas::deleteIdeaCategory(ws, name), c.change);
        EXPECT_EQ(db.column(QStringLiteral("SELECT category FROM idea_category ORDER BY rowid")), c.left);
    }
}

// The body keeps its own line breaks, each ended by CR LF like every line of a record text.
TEST(IdeaText, TitleDescriptionAndTheBodyLines) {
    EXPECT_EQ(inkhaven::ideas::idea2txt(QStringLiteral("Trams"), QStringLiteral("Ride early\nSee times\u2029End")),
              QStringLiteral("Title: Trams\r\nDescription:\r\nRide early\r\nSee times\r\nEnd\r\n"));
    EXPECT_EQ(inkhaven::ideas::idea2txt(QString(), QString()), QStringLiteral("Title: \r\nDescription:\r\n\r\n"));
}

} // namespace
