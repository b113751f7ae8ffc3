/*
 * Tests the plain-text book report by comparing its exact text, or exact substrings of it, with
 * expected lines. Each test writes rows into a fresh temporary database through support::Fixture.
 * report() reads the stored plot and chapter trees with readStoredTrees and passes them to
 * createbookreport. The plot and chapter blocks therefore follow those trees, not the table order.
 * Expected text is built from lines() and the CR LF separator, so a changed label, space or break
 * fails a test.
 */
#include "stats/bookreport.h"
#include "store/datetimetext.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

namespace stats = inkhaven::stats;
namespace store = inkhaven::store;
namespace support = inkhaven::testing;
namespace tree = inkhaven::tree;
using inkhaven::testing::lines;

namespace {

// Closes the header and every record block, and follows each section heading. It ends in CR LF,
// like the headings.
const QString separator = QStringLiteral("------------------------------------\r\n");

// How the window writes a date-time under the running locale.
QString shown(QDate date, QTime time = QTime(0, 0)) { return store::dateTimeText(QDateTime(date, time)); }

// Each test gets its own temporary program folder, a database in it and one book titled Book. A
// test may point book at another book before calling report().
class BookReport : public ::testing::Test {
protected:
    // Builds the report from stored data only: first the stored trees, then the report over them.
    // A read error or tree error fails the test through EXPECT_EQ, but the text is still returned,
    // so a failure shows both the error and whatever output was made.
    QString report() {
        const stats::StoredTrees trees = stats::readStoredTrees(db.database(), book);
        EXPECT_EQ(trees.error, QString());
        EXPECT_EQ(trees.treeError, QString());
        const stats::BookReport made = stats::createbookreport(db.database(), book, trees.plots, trees.structure);
        EXPECT_EQ(made.error, QString());
        return made.text;
    }
    // Expected header for a book whose only filled field is its title. Every label still appears
    // with nothing after it, and the empty synopsis leaves one empty line. Labels must match
    // exactly, including the double space in "Project  End:" and the space in "Synopsis :".
    QString emptyHeader(const QString& title) {
        return separator +
               lines({QStringLiteral("Type: "), QStringLiteral("Title: ") + title, QStringLiteral("Sub Title: "),
                      QStringLiteral("Genre: "), QStringLiteral("Theme: "), QStringLiteral("Author: "),
                      QStringLiteral("Create Date: "), QStringLiteral("Revision Date: "),
                      QStringLiteral("Project Start: "), QStringLiteral("Project  End: "),
                      QStringLiteral("Word Count Target: "), QStringLiteral("Word Count Current: "),
                      QStringLiteral("External File: "), QStringLiteral("Synopsis :"), QString()}) +
               separator;
    }

    // Declared before db, because members are built in declaration order and db needs the folder's
    // database path.
    support::TempProgramFolder folder;
    support::Fixture db{folder.databasePath()};
    // Built after db because it needs it; WholeBookFollowsTheTrees replaces it with another book's
    // id.
    qint64 book = db.book(QStringLiteral("Book"));
};

} // namespace

// A book without records: its header, then each heading with one separator; nothing null shows
// as a zero date or a zero.
TEST_F(BookReport, EmptyBookGivesHeadingsAndSeparatorsOnly) {
    // With no records and no trees, each of the four headings is followed only by its separator,
    // in the fixed order characters, settings, plots, chapters & sections.
    EXPECT_EQ(report(), emptyHeader(QStringLiteral("Book")) + QStringLiteral("CHARACTERS\r\n") + separator +
                            QStringLiteral("SETTINGS\r\n") + separator + QStringLiteral("PLOTS\r\n") + separator +
                            QStringLiteral("CHAPTERS & SECTIONS\r\n") + separator);
}

// Every label and block of a whole book, the trees' order (not the stored order), nodes without
// records left out, the first record of a repeated code, casts of none, one and two names.
TEST_F(BookReport, WholeBookFollowsTheTrees) {
    // Fills every header field except prjend, whose label stays bare. The theme's lone CR and the
    // synopsis's lone LF each split their text onto separate report lines. wccurrent 0 shows that
    // a stored zero prints as 0, not as an empty value.
    const qint64 full =
        db.book(QStringLiteral("Full"), {{QStringLiteral("type"), QStringLiteral("Novel")},
                                         {QStringLiteral("subtitle"), QStringLiteral("Sub")},
                                         {QStringLiteral("genre"), QStringLiteral("Fantasy")},
                                         {QStringLiteral("theme"), QStringLiteral("Loss\rHope")},
                                         {QStringLiteral("author"), QStringLiteral("Zoë")},
                                         {QStringLiteral("createdate"), QStringLiteral("2024-01-02 00:00:00")},
                                         {QStringLiteral("revisiondate"), QStringLiteral("2024-02-03 13:14:15")},
                                         {QStringLiteral("prjstart"), QStringLiteral("2024-03-01 00:00:00")},
                                         {QStringLiteral("wctarget"), 90000},
                                         {QStringLiteral("wccurrent"), 0},
                                         {QStringLiteral("filelink"), QStringLiteral("/books/full.doc")},
                                         {QStringLiteral("synopsis"), QStringLiteral("One\nTwo")}});
    // report() reads the book member, so it must point here first; the fixture's own empty book is
    // never reported.
    book = full;
    // Ann fills every character field. Each memo gets exactly one empty line after its text
    // whether or not it ends in CR LF: "Soft\r\n" gives Soft then an empty line, and "Born" gives
    // Born then an empty line.
    db.character(full, QStringLiteral("Ann"),
                 {{QStringLiteral("name"), QStringLiteral("Ann Lee")},
                  {QStringLiteral("age"), 31},
                  {QStringLiteral("birthday"), QStringLiteral("1990-05-06 00:00:00")},
                  {QStringLiteral("location"), QStringLiteral("Oslo")},
                  {QStringLiteral("special"), QStringLiteral("None")},
                  {QStringLiteral("role"), QStringLiteral("Lead")},
                  {QStringLiteral("gender"), QStringLiteral("Female")},
                  {QStringLiteral("genotype"), QStringLiteral("Human")},
                  {QStringLiteral("bodytype"), QStringLiteral("Slim")},
                  {QStringLiteral("height"), QStringLiteral("Tall")},
                  {QStringLiteral("facetype"), QStringLiteral("Oval")},
                  {QStringLiteral("hairtype"), QStringLiteral("Curly")},
                  {QStringLiteral("education"), QStringLiteral("PhD")},
                  {QStringLiteral("occupation"), QStringLiteral("Pilot")},
                  {QStringLiteral("talk"), QStringLiteral("Soft\r\n")},
                  {QStringLiteral("abilities"), QStringLiteral("Flies")},
                  {QStringLiteral("body_detail"), QStringLiteral("Scar\r\nTattoo")},
                  {QStringLiteral("trait"), QStringLiteral("Calm\r\n")},
                  {QStringLiteral("family_tree"), QStringLiteral("Bob")},
                  {QStringLiteral("history"), QStringLiteral("Born")}});
    // Bob has only a nickname, so every label in his block is empty. Characters are reported Ann
    // then Bob, the order they were added here; no tree is passed for them.
    db.character(full, QStringLiteral("Bob"));
    db.setting(full, QStringLiteral("Harbour"),
               {{QStringLiteral("loctype"), QStringLiteral("Sea")}, {QStringLiteral("des"), QStringLiteral("Wet")}});
    // A setting with no fields shows an empty Loc Type and a Description followed by a single
    // empty line.
    db.setting(full, QStringLiteral("Void"));
    // S1 is stored before P1 but reported after it, because the tree puts P1 first.
    db.plot(full, QStringLiteral("S1"),
            {{QStringLiteral("Title"), QStringLiteral("Sub one")},
             {QStringLiteral("Startdes"), QStringLiteral("Starts\nhere")}});
    // As a top-level tree node P1 is labelled "Plot Code", while S1, nested under it, is labelled
    // "Sub Plot Code". With no start text, P1's Begin: is followed by one empty line.
    db.plot(full, QStringLiteral("P1"),
            {{QStringLiteral("Title"), QStringLiteral("Main")}, {QStringLiteral("enddes"), QStringLiteral("Ends")}});
    // Has a record but no tree node, so it never appears in the report.
    db.plot(full, QStringLiteral("Orphan"));
    // "Gone" has no record and produces nothing. The order of the remaining nodes, P1 then S1,
    // sets the report order.
    db.setTree(full, QStringLiteral("treeplot"), QStringLiteral("P1\r\n\tGone\r\n\tS1\r\n"));

    // The event start is shown with its time through shown(). The location is printed as the
    // stored text.
    db.chapter(full, QStringLiteral("Ch 1"),
               {{QStringLiteral("title"), QStringLiteral("Start")},
                {QStringLiteral("datestart"), QStringLiteral("2025-03-05 08:30:00")},
                {QStringLiteral("location"), QStringLiteral("Harbour")},
                {QStringLiteral("des"), QStringLiteral("Arrival")},
                {QStringLiteral("wc"), 1200},
                {QStringLiteral("projectnote"), QStringLiteral("Check\r\nfacts")}});
    // A second row with the same chapter code: the report takes the first row for Ch 1, so this
    // title never shows.
    db.chapter(full, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Second row, never found")}});
    // Ch 2 is reported first because the tree lists it first, and every label in its block is
    // empty.
    db.chapter(full, QStringLiteral("Ch 2"), {{QStringLiteral("des"), QString()}});
    // Sc 1 is cast Bob then Ann below, and its Characters line keeps that order: "Bob, Ann.".
    const qint64 sc1 = db.scene(full, QStringLiteral("Sc 1"),
                                {{QStringLiteral("title"), QStringLiteral("Dock")},
                                 {QStringLiteral("dateend"), QStringLiteral("2025-03-05 09:00:00")},
                                 {QStringLiteral("weather"), QStringLiteral("Rain")},
                                 {QStringLiteral("mood"), QStringLiteral("Tense")},
                                 {QStringLiteral("plotcode"), QStringLiteral("S1")},
                                 {QStringLiteral("des"), QStringLiteral("Boats")}});
    // Sc 2 has no fields and no cast, so its Characters line is only a full stop.
    db.scene(full, QStringLiteral("Sc 2"));
    const qint64 sc3 = db.scene(full, QStringLiteral("Sc 3"));
    db.cast(full, sc1, QStringLiteral("Bob"));
    db.cast(full, sc1, QStringLiteral("Ann"));
    db.cast(full, sc3, QStringLiteral("Ann"));
    // Trace: Ch 2 and Ch 1 are top level; Sc 3 and Sc 1 sit under Ch 1, and Sc 2 sits under Sc 1.
    // Nope has no record and is dropped. Missing is a top-level node without a chapter record and
    // prints nothing itself, yet its child Sc 2 still prints. Sc 2 is therefore reported once for
    // each tree position, depth first, which is why sceneTwo is appended twice.
    db.setTree(full, QStringLiteral("treeplotsection"),
               QStringLiteral("Ch 2\r\nCh 1\r\n\tSc 3\r\n\tSc 1\r\n\t\tSc 2\r\n\tNope\r\nMissing\r\n\tSc 2\r\n"));

    // Shared by both tree positions of Sc 2.
    const QString sceneTwo =
        lines({QStringLiteral("Section Code: Sc 2"), QStringLiteral("Title: "), QStringLiteral("Event Start: "),
               QStringLiteral("Event End  : "), QStringLiteral("Location: "), QStringLiteral("Weather: "),
               QStringLiteral("Mood: "), QStringLiteral("Plot: "), QStringLiteral("Word Count: "),
               QStringLiteral("External File: "), QStringLiteral("Characters: ."), QStringLiteral("Description:")}) +
        separator;
    // Follows the fixed section order, with a separator after every heading and every record
    // block. Labels are copied exactly, such as lower-case "name" and "Birthday" with no colon.
    // Dates go through shown(), so the comparison holds under any locale.
    const QString expected =
        separator +
        lines({QStringLiteral("Type: Novel"), QStringLiteral("Title: Full"), QStringLiteral("Sub Title: Sub"),
               QStringLiteral("Genre: Fantasy"), QStringLiteral("Theme: Loss"), QStringLiteral("Hope"),
               QStringLiteral("Author: Zoë"), QStringLiteral("Create Date: ") + shown(QDate(2024, 1, 2)),
               QStringLiteral("Revision Date: ") + shown(QDate(2024, 2, 3), QTime(13, 14, 15)),
               QStringLiteral("Project Start: ") + shown(QDate(2024, 3, 1)), QStringLiteral("Project  End: "),
               QStringLiteral("Word Count Target: 90000"), QStringLiteral("Word Count Current: 0"),
               QStringLiteral("External File: /books/full.doc"), QStringLiteral("Synopsis :"), QStringLiteral("One"),
               QStringLiteral("Two"), QString()}) +
        separator + QStringLiteral("CHARACTERS\r\n") + separator +
        lines({QStringLiteral("name: Ann Lee"),
               QStringLiteral("Nick name: Ann"),
               QStringLiteral("Age: 31"),
               QStringLiteral("Birthday ") + shown(QDate(1990, 5, 6)),
               QStringLiteral("Location: Oslo"),
               QStringLiteral("Special: None"),
               QStringLiteral("Role: Lead"),
               QStringLiteral("Gender: Female"),
               QStringLiteral("Genotype: Human"),
               QStringLiteral("Body type: Slim"),
               QStringLiteral("Height: Tall"),
               QStringLiteral("Face type: Oval"),
               QStringLiteral("Hair type: Curly"),
               QStringLiteral("Education: PhD"),
               QStringLiteral("Occupation: Pilot"),
               QStringLiteral("Verbal Identity:"),
               QStringLiteral("Soft"),
               QString(),
               QStringLiteral("Special Abilities:"),
               QStringLiteral("Flies"),
               QString(),
               QStringLiteral("Anatomy Details:"),
               QStringLiteral("Scar"),
               QStringLiteral("Tattoo"),
               QString(),
               QStringLiteral("Personality:"),
               QStringLiteral("Calm"),
               QString(),
               QStringLiteral("Social Relations:"),
               QStringLiteral("Bob"),
               QString(),
               QStringLiteral("History:"),
               QStringLiteral("Born"),
               QString()}) +
        separator +
        lines({QStringLiteral("name: "),
               QStringLiteral("Nick name: Bob"),
               QStringLiteral("Age: "),
               QStringLiteral("Birthday "),
               QStringLiteral("Location: "),
               QStringLiteral("Special: "),
               QStringLiteral("Role: "),
               QStringLiteral("Gender: "),
               QStringLiteral("Genotype: "),
               QStringLiteral("Body type: "),
               QStringLiteral("Height: "),
               QStringLiteral("Face type: "),
               QStringLiteral("Hair type: "),
               QStringLiteral("Education: "),
               QStringLiteral("Occupation: "),
               QStringLiteral("Verbal Identity:"),
               QString(),
               QStringLiteral("Special Abilities:"),
               QString(),
               QStringLiteral("Anatomy Details:"),
               QString(),
               QStringLiteral("Personality:"),
               QString(),
               QStringLiteral("Social Relations:"),
               QString(),
               QStringLiteral("History:"),
               QString()}) +
        separator + QStringLiteral("SETTINGS\r\n") + separator +
        lines({QStringLiteral("Name: Harbour"), QStringLiteral("Loc Type: Sea"), QStringLiteral("Description:"),
               QStringLiteral("Wet"), QString()}) +
        separator +
        lines({QStringLiteral("Name: Void"), QStringLiteral("Loc Type: "), QStringLiteral("Description:"), QString()}) +
        separator + QStringLiteral("PLOTS\r\n") + separator +
        lines({QStringLiteral("Plot Code: P1"), QStringLiteral("Title: Main"), QStringLiteral("Begin:"), QString(),
               QStringLiteral("End:"), QStringLiteral("Ends")}) +
        separator +
        lines({QStringLiteral("Sub Plot Code: S1"), QStringLiteral("Title: Sub one"), QStringLiteral("Begin:"),
               QStringLiteral("Starts"), QStringLiteral("here"), QStringLiteral("End:"), QString()}) +
        separator + QStringLiteral("CHAPTERS & SECTIONS\r\n") + separator +
        lines({QStringLiteral("Chapter: Ch 2"), QStringLiteral("Title: "), QStringLiteral("Event Start: "),
               QStringLiteral("Event End  : "), QStringLiteral("Location: "), QStringLiteral("Description:"),
               QStringLiteral("Project Start: "), QStringLiteral("Project End: "), QStringLiteral("Word Count: "),
               QStringLiteral("External File: "), QStringLiteral("Project Notes:")}) +
        separator +
        lines({QStringLiteral("Chapter: Ch 1"), QStringLiteral("Title: Start"),
               QStringLiteral("Event Start: ") + shown(QDate(2025, 3, 5), QTime(8, 30)),
               QStringLiteral("Event End  : "), QStringLiteral("Location: Harbour"), QStringLiteral("Description:"),
               QStringLiteral("Arrival"), QStringLiteral("Project Start: "), QStringLiteral("Project End: "),
               QStringLiteral("Word Count: 1200"), QStringLiteral("External File: "), QStringLiteral("Project Notes:"),
               QStringLiteral("Check"), QStringLiteral("facts")}) +
        separator +
        lines({QStringLiteral("Section Code: Sc 3"), QStringLiteral("Title: "), QStringLiteral("Event Start: "),
               QStringLiteral("Event End  : "), QStringLiteral("Location: "), QStringLiteral("Weather: "),
               QStringLiteral("Mood: "), QStringLiteral("Plot: "), QStringLiteral("Word Count: "),
               QStringLiteral("External File: "), QStringLiteral("Characters: Ann."), QStringLiteral("Description:")}) +
        separator +
        lines({QStringLiteral("Section Code: Sc 1"), QStringLiteral("Title: Dock"), QStringLiteral("Event Start: "),
               QStringLiteral("Event End  : ") + shown(QDate(2025, 3, 5), QTime(9, 0)), QStringLiteral("Location: "),
               QStringLiteral("Weather: Rain"), QStringLiteral("Mood: Tense"), QStringLiteral("Plot: S1"),
               QStringLiteral("Word Count: "), QStringLiteral("External File: "),
               QStringLiteral("Characters: Bob, Ann."), QStringLiteral("Description:"), QStringLiteral("Boats")}) +
        separator + sceneTwo + sceneTwo;
    // Compared whole, so an extra, missing or reordered line fails the test.
    EXPECT_EQ(report(), expected);
}

// A text block is the memo as it stands plus a line break; a listed block takes the memo as
// lines each ended by a break, then adds one. CR LF, a lone CR and a lone LF all end a line.
TEST_F(BookReport, TextAndListedBlocksOfMemos) {
    // Each memo goes into a setting's description, a listed block, and a plot's Startdes, a text
    // block. Example: "a\nb\rc" gives a, b, c as the text block, with c ended only by the added
    // break, and a, b, c plus one empty line as the listed block. A memo ending in a break, such
    // as "a\r\n", gives a then one empty line in both blocks.
    const struct {
        QString memo;
        QStringList textBlock;
        QStringList listedBlock;
    } cases[] = {
        {QString(), {QString()}, {QString()}},
        {QStringLiteral("a"), {QStringLiteral("a")}, {QStringLiteral("a"), QString()}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a"), QString()}, {QStringLiteral("a"), QString()}},
        {QStringLiteral("a\nb\rc"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()}},
        {QStringLiteral("a\r\r\nb\n"),
         {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()},
         {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {QStringLiteral("\r\n"), {QString(), QString()}, {QString(), QString()}},
    };
    for (const auto& c : cases) {
        // Both tables are emptied each round, so only this case's setting and plot are reported
        // and a check cannot match an earlier case's text.
        db.value(QStringLiteral("DELETE FROM setting"));
        db.value(QStringLiteral("DELETE FROM Plot"));
        db.setting(book, QStringLiteral("Place"), {{QStringLiteral("des"), c.memo}});
        db.plot(book, QStringLiteral("P"), {{QStringLiteral("Startdes"), c.memo}});
        // A plot is reported only through the tree; a single line with no break is one top-level
        // node.
        db.setTree(book, QStringLiteral("treeplot"), QStringLiteral("P"));
        const QString text = report();
        // The setting's description is the last thing in its block, so appending the separator
        // fixes where the listed block ends. The plot's text block is bounded by the End: label
        // instead.
        const QString listed = lines(QStringList{QStringLiteral("Description:")} + c.listedBlock) + separator;
        const QString block =
            lines(QStringList{QStringLiteral("Begin:")} + c.textBlock + QStringList{QStringLiteral("End:")});
        // The memo and the whole report are printed on failure, so a mismatch can be traced to its
        // case.
        EXPECT_TRUE(text.contains(listed)) << c.memo.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(block)) << c.memo.toStdString() << "\n" << text.toStdString();
    }
}

// The window shows the tree it has, which may differ from the stored one; a stored tree that
// stops at a bad line keeps the nodes read before it.
TEST_F(BookReport, UsesTheTreesItIsGivenAndReadsStoredTreesInPart) {
    db.plot(book, QStringLiteral("P1"));
    db.plot(book, QStringLiteral("P2"));
    // Passed-in trees are used instead of any stored ones. With only P2 given, P1's record is left
    // out, and an empty structure tree gives an empty chapters section.
    const stats::BookReport made =
        stats::createbookreport(db.database(), book, {tree::TreeNode{QStringLiteral("P2"), {}}}, {});
    EXPECT_TRUE(made.text.contains(QStringLiteral("Plot Code: P2\r\n")));
    EXPECT_FALSE(made.text.contains(QStringLiteral("P1")));

    // P2 is two tabs deep under a node at level zero, which is an invalid jump. Reading stops
    // there but keeps the nodes read before it, here only P1.
    db.setTree(book, QStringLiteral("treeplot"), QStringLiteral("P1\r\n\t\tP2\r\n"));
    const stats::StoredTrees trees = stats::readStoredTrees(db.database(), book);
    EXPECT_EQ(trees.treeError, QStringLiteral("Invalid level (2) for item \"P2\""));
    EXPECT_EQ(trees.plots, (tree::Tree{tree::TreeNode{QStringLiteral("P1"), {}}}));
    // book + 100 names no book created here: reading its trees sets error, and building its report
    // fails even with empty trees.
    EXPECT_FALSE(stats::readStoredTrees(db.database(), book + 100).error.isEmpty());
    EXPECT_FALSE(stats::createbookreport(db.database(), book + 100, {}, {}).ok());
}
