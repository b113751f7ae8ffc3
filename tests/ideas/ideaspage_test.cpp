/*
 * Exercises the ideas page through IdeasWindow: listing by category, creating and deleting
 * categories, creating ideas under the box's raw text, sorting, deleting an idea and copying one
 * as text. Tests seed books, categories and ideas before start, freeze the clock where dates are
 * checked, and queue answers on the prompter before each click that asks something. Results are
 * read back from the fixture's tables, the widgets and the prompter's record. tone turns the
 * prompter's tone into the two colour words these tests compare.
 */
#include "ideaswindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace inkhaven::testing;

namespace {

const QString travel = QStringLiteral("Travel");

// Any tone other than Refusal reads as "blue".
QString tone(const TestPrompter::Said& said) {
    return said.tone == TestPrompter::Tone::Refusal ? QStringLiteral("red") : QStringLiteral("blue");
}

} // namespace

// The page shows the first category's ideas and the toolbar in its shown state; a book chosen
// meanwhile changes nothing on it.
TEST(IdeasPage, ShowsTheFirstCategoryAndIgnoresTheCurrentBook) {
    IdeasWindow w;
    w.fixture().book(QStringLiteral("First"));
    w.fixture().book(QStringLiteral("Second"));
    w.category(travel);
    w.category(QStringLiteral("Food"));
    w.idea(QStringLiteral("Lisbon trams"), travel, {{"datetime", "2024-03-05 14:07:00"}});
    w.idea(QStringLiteral("Soup"), QStringLiteral("Food"));
    // The frozen clock keeps the date checks below independent of when the test runs.
    FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    EXPECT_EQ(w.categoryItems(), QStringList({travel, QStringLiteral("Food")}));
    EXPECT_EQ(w.categoryBox()->currentText(), travel);
    // The category box shows up to 20 items before it scrolls.
    EXPECT_EQ(w.categoryBox()->maxVisibleItems(), 20);
    EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Lisbon trams")});
    EXPECT_EQ(w.title()->text(), QStringLiteral("Lisbon trams"));
    // Only the day at the start and the time at the end of the creation text are checked; the
    // middle of its format is left open.
    EXPECT_TRUE(w.created()->text().startsWith(QStringLiteral("05"))) << w.created()->text().toStdString();
    EXPECT_TRUE(w.created()->text().endsWith(QStringLiteral("14:07"))) << w.created()->text().toStdString();
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/on/off"));

    // Making another book current must change neither the list nor the title, since ideas are not
    // filed by book.
    makeBookCurrent(w, QStringLiteral("Second"));
    EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Lisbon trams")});
    EXPECT_EQ(w.title()->text(), QStringLiteral("Lisbon trams"));

    // Each key typed into the box shows that text's ideas.
    typeOver(w.categoryBox(), QStringLiteral("Foo"));
    EXPECT_TRUE(w.listed().isEmpty());
    // Once the list is empty, the toolbar state becomes "on/off/off".
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/off/off"));
    // Adding "D" turns "Foo" into "Food", which lists that category's idea at once.
    QTest::keyClick(w.categoryBox()->lineEdit(), Qt::Key_D);
    EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Soup")});
}

// Uniqueness ignores the case of A to Z only; a new category is offered but not chosen.
TEST(IdeasPage, CreateCategoryRefusesTheSameNameInAnyCaseOfAToZ) {
    struct Case {
        const char16_t* name;
        bool added;
    };
    // Each case gives the name typed into the prompt and whether a new category row is expected.
    const Case cases[] = {
        {u"travel", false},
        {u"TRAVEL", false},
        {u"\u00E9t\u00E9", true}, // beside "Été": accented letters count as they are
        {u"Travel notes", true},
    };
    IdeasWindow w;
    w.category(travel);
    w.category(QStringLiteral("\u00C9t\u00E9"));
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        // Cleared each round, so the last message checked belongs to this name.
        w.prompter().clear();
        w.prompter().inputs.push_back(name);
        w.click(QStringLiteral("IdeaCreateCategory"));
        // The count matches the exact name, so a refused name leaves no row spelled that way.
        EXPECT_EQ(w.fixture().count(QStringLiteral("idea_category"), QStringLiteral("category = ?"), {name}),
                  c.added ? 1 : 0);
        EXPECT_EQ(w.categoryItems().contains(name), c.added);
        if (!c.added) {
            ASSERT_FALSE(w.prompter().said.empty());
            EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Category already in use! Please try another!"));
            EXPECT_EQ(tone(w.prompter().said.back()), QStringLiteral("red"));
        }
        // A new category is added to the box but the current one stays "Travel".
        EXPECT_EQ(w.categoryBox()->currentText(), travel);
    }

    // Cancel and an empty answer add nothing.
    w.prompter().inputs = {std::nullopt, QString()};
    w.click(QStringLiteral("IdeaCreateCategory"));
    w.click(QStringLiteral("IdeaCreateCategory"));
    // Four categories remain: the two seeded and the two accepted names.
    EXPECT_EQ(w.fixture().count(QStringLiteral("idea_category")), 4);
}

// Quotes, percent signs and semicolons are part of the name and nothing else.
TEST(IdeasPage, CategoryWithQuotesPercentAndSemicolonWorksLikeAnyOther) {
    const QString odd = QStringLiteral("Bob's \"50%\"; DROP TABLE Ideas;--");
    IdeasWindow w;
    w.category(travel);
    w.idea(QStringLiteral("Lisbon trams"), travel);
    // An idea under "Bob%" shares a prefix and a percent sign with the odd name, yet must not be
    // listed under it.
    w.idea(QStringLiteral("Anything"), QStringLiteral("Bob%"));
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    w.prompter().inputs.push_back(odd);
    w.click(QStringLiteral("IdeaCreateCategory"));
    w.choose(w.categoryBox(), odd);
    EXPECT_EQ(w.categoryBox()->currentText(), odd);
    EXPECT_TRUE(w.listed().isEmpty());

    w.click(QStringLiteral("IdeaCreateNew"));
    QTest::keyClicks(w.title(), QStringLiteral("Quoted"));
    w.click(QStringLiteral("IdeaSave"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("Ideas"), QStringLiteral("category = ?"), {odd}), 1);
    EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Quoted")});
    // Three ideas: the two seeded and "Quoted".
    EXPECT_EQ(w.fixture().count(QStringLiteral("Ideas")), 3);

    w.prompter().confirmAnswers.push_back(true);
    w.click(QStringLiteral("IdeaDeleteCategory"));
    // Deleting the odd category removes "Quoted" with it, which leaves one category; "Bob%" was
    // never a category row.
    EXPECT_EQ(w.fixture().count(QStringLiteral("Ideas")), 2);
    EXPECT_EQ(w.fixture().count(QStringLiteral("idea_category")), 1);
}

// An idea takes the box's text as it stands, "<Select>" or nothing, and is listed only under it.
TEST(IdeasPage, IdeaCreatedUnderSelectOrAnEmptyBoxIsListedOnlyThere) {
    // Runs once with the literal "<Select>" typed in and once with an empty box.
    for (const QString& shown : {QStringLiteral("<Select>"), QString()}) {
        SCOPED_TRACE(shown.toStdString());
        IdeasWindow w;
        FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
        ASSERT_TRUE(w.start());
        w.showIdeasPage();
        // With no categories seeded, the box starts empty.
        EXPECT_EQ(w.categoryBox()->currentText(), QString()) << "no categories: the box is empty";
        if (!shown.isEmpty())
            typeOver(w.categoryBox(), shown);

        w.click(QStringLiteral("IdeaCreateNew"));
        // Creating a new idea puts focus on the title.
        EXPECT_EQ(QApplication::focusWidget(), w.title());
        EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("off/off/on"));
        QTest::keyClicks(w.title(), QStringLiteral("Loose"));
        w.click(QStringLiteral("IdeaSave"));
        EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/on/off"));
        // The category column holds the box text exactly as typed.
        EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT category FROM Ideas")).toString(), shown);
        EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT datetime FROM Ideas")).toString(),
                  QStringLiteral("2024-05-01 09:30:00"));
        // No book is attached to a new idea.
        EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT BookID FROM Ideas")), QVariant());

        typeOver(w.categoryBox(), QStringLiteral("Other"));
        EXPECT_TRUE(w.listed().isEmpty());
        // The empty case clears the box with select-all and Delete, since typeOver would type
        // nothing.
        if (shown.isEmpty()) {
            w.categoryBox()->lineEdit()->selectAll();
            QTest::keyClick(w.categoryBox()->lineEdit(), Qt::Key_Delete);
        } else {
            typeOver(w.categoryBox(), shown);
        }
        EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Loose")});
    }
}

// The category goes with its ideas in one step; ideas of another spelling stay; the box keeps
// the deleted name. A name that matches no category is "Not found!".
TEST(IdeasPage, DeleteCategoryTakesItsIdeas) {
    IdeasWindow w;
    w.category(travel);
    w.category(QStringLiteral("Food"));
    w.idea(QStringLiteral("Lisbon trams"), travel);
    w.idea(QStringLiteral("Night train"), travel);
    // This idea is filed under lower-case "travel" and survives the deletion of "Travel".
    const qint64 lower = w.idea(QStringLiteral("lower case"), QStringLiteral("travel"));
    const qint64 soup = w.idea(QStringLiteral("Soup"), QStringLiteral("Food"));
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    // Answering no leaves all four ideas in place.
    w.prompter().confirmAnswers.push_back(false);
    w.click(QStringLiteral("IdeaDeleteCategory"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Delete this category?"));
    EXPECT_EQ(tone(w.prompter().said.back()), QStringLiteral("blue"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("Ideas")), 4);

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("IdeaDeleteCategory"));
    EXPECT_EQ(w.fixture().column(QStringLiteral("SELECT category FROM idea_category")),
              QStringList{QStringLiteral("Food")});
    EXPECT_EQ(w.fixture().column(QStringLiteral("SELECT idx FROM Ideas ORDER BY idx")),
              QStringList({QString::number(lower), QString::number(soup)}));
    // After the deletion the box still shows "Travel" although the category is gone.
    EXPECT_EQ(w.categoryBox()->currentText(), travel);
    EXPECT_EQ(w.categoryItems(), QStringList{QStringLiteral("Food")});
    EXPECT_TRUE(w.listed().isEmpty());
    EXPECT_EQ(w.title()->text(), QString());
    // With nothing listed, the toolbar state becomes "on/off/off".
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/off/off"));

    typeOver(w.categoryBox(), QStringLiteral("Nowhere"));
    w.prompter().confirmAnswers = {true};
    // A name with no category is refused as "Not found!", shown as a plain message.
    w.click(QStringLiteral("IdeaDeleteCategory"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Not found!"));
    EXPECT_EQ(w.prompter().said.back().kind, TestPrompter::Kind::Message);
}

// "By Date" lists the oldest first and stays across categories and a new showing of the page,
// which puts "<Sort>" back in the box.
TEST(IdeasPage, SortByDateLastsAndThePageShowsSortAgain) {
    IdeasWindow w;
    w.category(travel);
    w.category(QStringLiteral("Food"));
    // Dates are seeded so that the insertion order, the title order and the date order all differ.
    w.idea(QStringLiteral("B middle"), travel, {{"datetime", "2024-02-01 10:00:00"}});
    w.idea(QStringLiteral("C oldest"), travel, {{"datetime", "2023-12-24 18:00:00"}});
    w.idea(QStringLiteral("A newest"), travel, {{"datetime", "2024-04-30 08:00:00"}});
    w.idea(QStringLiteral("Soup"), QStringLiteral("Food"), {{"datetime", "2024-01-01 00:00:00"}});
    w.idea(QStringLiteral("Bread"), QStringLiteral("Food"), {{"datetime", "2022-01-01 00:00:00"}});
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    // No sort is chosen at first; the box shows only its placeholder.
    EXPECT_EQ(w.sortBox()->currentIndex(), -1);
    EXPECT_EQ(w.sortBox()->placeholderText(), QStringLiteral("<Sort>"));

    w.choose(w.sortBox(), QStringLiteral("By Date"));
    EXPECT_EQ(w.listed(),
              QStringList({QStringLiteral("C oldest"), QStringLiteral("B middle"), QStringLiteral("A newest")}));
    EXPECT_EQ(w.title()->text(), QStringLiteral("C oldest"));
    // Switching category keeps the date order: "Bread" from 2022 comes before "Soup" from 2024.
    w.choose(w.categoryBox(), QStringLiteral("Food"));
    EXPECT_EQ(w.listed(), QStringList({QStringLiteral("Bread"), QStringLiteral("Soup")}));

    w.showPage(QStringLiteral("TabSheet1"));
    w.showIdeasPage();
    // Showing the page again clears the sort box back to its placeholder, but the date order
    // stays.
    EXPECT_EQ(w.sortBox()->currentIndex(), -1);
    EXPECT_EQ(w.listed(),
              QStringList({QStringLiteral("C oldest"), QStringLiteral("B middle"), QStringLiteral("A newest")}));

    w.choose(w.sortBox(), QStringLiteral("Descending"));
    // "Descending" leaves the list in the same order as the date sort.
    EXPECT_EQ(w.listed(),
              QStringList({QStringLiteral("C oldest"), QStringLiteral("B middle"), QStringLiteral("A newest")}));
    w.choose(w.sortBox(), QStringLiteral("Ascending"));
    // "Ascending" orders by title from A to Z.
    EXPECT_EQ(w.listed(),
              QStringList({QStringLiteral("A newest"), QStringLiteral("B middle"), QStringLiteral("C oldest")}));
}

// Delete asks "Delete this entry?"; the copy holds the title and the body as plain text.
TEST(IdeasPage, DeleteAsksAndCopyGivesTheRecordText) {
    IdeasWindow w;
    w.category(travel);
    w.idea(QStringLiteral("Lisbon trams"), travel,
           {{"Des", "{\\rtf1\\ansi Ride the {\\b 28} early.\\par See times.}"}});
    w.idea(QStringLiteral("Night train"), travel);
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    // The report memo is filled beforehand so the test can check that copying empties it.
    w.find<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("a report"));

    w.click(QStringLiteral("IdeaCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Title: Lisbon trams\r\nDescription:\r\nRide the 28 early.\r\nSee times.\r\n"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Record Copied to Clipboard!"));
    EXPECT_TRUE(w.find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().isEmpty());

    w.prompter().confirmAnswers.push_back(true);
    w.click(QStringLiteral("IdeaDelete"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Delete this entry?"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("Ideas")), 1);
    // After the deletion the next idea, "Night train", is shown; it has no body text.
    EXPECT_EQ(w.title()->text(), QStringLiteral("Night train"));
    EXPECT_EQ(w.body()->toPlainText(), QString());
}
