// Chapter and scene records through the real page: creating, saving, codes, deleting, copying.
#include "structurewindow.h"

#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/workspace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

using inkhaven::testing::StructureWindow;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::typeOver;
using Tone = inkhaven::ui::Prompter::Tone;
using inkhaven::testing::crlf;
using inkhaven::testing::lines;

TEST(ChapterSceneRecords, BuildingAStructureStoresTheTreeAndSelectsEachNewNode) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.startOn(book);
    EXPECT_FALSE(w.tree().isEnabled()) << "an empty tree is disabled when the page is shown";

    w.newChapter(QStringLiteral("Ch 2"));
    w.newChapter(QStringLiteral("Ch 1"), QStringLiteral("Dawn"));
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2"}));
    // The new chapter's node is the selected node, so Delete and Save act on it.
    EXPECT_EQ(w.tree().selectedNode(), w.node({"Ch 1"}));
    EXPECT_TRUE(w.enabled("ToolButton38"));

    w.newScene(QStringLiteral("Sc 2")); // under the selected chapter
    EXPECT_EQ(w.tree().selectedNode(), w.node({"Ch 1", "Sc 2"}));
    w.newScene(QStringLiteral("Sc 1")); // beside the selected scene
    EXPECT_EQ(w.tree().selectedNode(), w.node({"Ch 1", "Sc 1"}));
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "\tSc 1", "\tSc 2", "Ch 2"}));

    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter"), QStringLiteral("bookID = ?"), {book}), 2);
    EXPECT_EQ(w.fixture().count(QStringLiteral("sectionx"), QStringLiteral("BookID = ?"), {book}), 2);
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT title FROM chapter WHERE no = 'Ch 1'")).toString(),
              QStringLiteral("Dawn"));
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
}

// Whatever the drop-downs and titles show is stored, the placeholders included; a new record
// starts with the word count the editor showed before.
TEST(ChapterSceneRecords, PlaceholdersAreStoredAsWritten) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"), {{QStringLiteral("wc"), 700}});
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});
    w.newChapter(QStringLiteral("Ch 2"));
    w.newScene(QStringLiteral("Sc 1"));

    auto& f = w.fixture();
    EXPECT_EQ(f.value(QStringLiteral("SELECT title || '|' || location || '|' || wc FROM chapter WHERE no = 'Ch 2'"))
                  .toString(),
              QStringLiteral("<Chapter Title>|<Select>|700"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT title || '|' || location || '|' || weather || '|' || mood || '|' || "
                                     "plotcode FROM sectionx WHERE no = 'Sc 1'"))
                  .toString(),
              QStringLiteral("<Scene Title>|<Select>|<Select>|<Select>|<Select>"));
}

TEST(ChapterSceneRecords, CodeInUseIsRefusedOnLeavingTheEditorAndOnSave) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    const qint64 other = w.fixture().book(QStringLiteral("Other"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().chapter(book, QStringLiteral("Ch 2"));
    w.fixture().chapter(other, QStringLiteral("Ch 3"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "Ch 2"}));
    w.startOn(book);
    const QString inUse = QStringLiteral("Code already in use! Please try another code!");

    // Leaving the code editor of a new chapter checks the code at once.
    w.click(QStringLiteral("ToolButton36"));
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 1"));
    w.enter(w.line("chaptitle_ed"));
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].text, inUse);
    EXPECT_EQ(w.prompter().said[0].tone, Tone::Refusal);
    EXPECT_TRUE(w.line("chapcode_ed")->text().isEmpty());
    EXPECT_TRUE(w.line("chapcode_ed")->hasFocus());

    // Another book's code is free, and so is a code differing only in case.
    w.prompter().clear();
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 3"));
    w.enter(w.line("chaptitle_ed"));
    typeOver(w.line("chapcode_ed"), QStringLiteral("ch 1"));
    w.enter(w.line("chaptitle_ed"));
    EXPECT_TRUE(w.prompter().said.empty());

    // A save straight from the code editor is checked too: a second "Ch 2" could never be shown.
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 2"));
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_TRUE(w.prompter().saidText(inUse));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter"), QStringLiteral("no = 'Ch 2'")), 1);
    EXPECT_TRUE(w.page().chapterisnew()) << "a later save can still create the chapter";

    // Renaming an existing chapter to another one's code is refused the same way.
    w.prompter().clear();
    w.clickNode({"Ch 2"});
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 1"));
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_TRUE(w.prompter().saidText(inUse));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter"), QStringLiteral("no = 'Ch 2'")), 1);
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2"}));
}

// Codes that the tree text cannot keep, or none at all, are refused before anything is written.
TEST(ChapterSceneRecords, CodesTheTreeCannotKeepAreRefusedOnSave) {
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"", "Please input chapter code!"},
        {"<Chapter Code>", "Please input chapter code!"},
        {" Ch 1", "A code cannot begin with a blank or a TAB! Please remove them."},
        {"\tCh 1", "A code cannot begin with a blank or a TAB! Please remove them."},
        {"Ch\n1", "A code cannot contain a line break! Please remove it."},
    };
    for (const auto& c : cases) {
        StructureWindow w;
        const qint64 book = w.fixture().book(QStringLiteral("Saga"));
        w.startOn(book);
        w.click(QStringLiteral("ToolButton36"));
        w.enter(w.line("chapcode_ed"));
        w.line("chapcode_ed")->setText(QString::fromUtf8(c.code));
        w.click(QStringLiteral("ToolButton39"));
        ASSERT_FALSE(w.prompter().said.empty()) << c.code;
        EXPECT_EQ(w.prompter().said.back().text, QString::fromUtf8(c.message)) << c.code;
        EXPECT_EQ(w.prompter().said.back().tone, Tone::Refusal);
        EXPECT_EQ(w.fixture().count(QStringLiteral("chapter")), 0) << c.code;
        EXPECT_TRUE(w.storedTree(book).isEmpty());
        EXPECT_TRUE(w.page().chapterisnew());
    }
}

// F4 saves only a record whose editing has begun; a book's first chapter has no row to edit,
// so only the button saves it.
TEST(ChapterSceneRecords, F4SavesFromTheSecondNewChapterOnAndAnEditedOne) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.startOn(book);
    w.click(QStringLiteral("ToolButton36"));
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 1"));
    w.pressF4();
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter")), 0);
    w.click(QStringLiteral("ToolButton39"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter")), 1);

    w.click(QStringLiteral("ToolButton36"));
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 2"));
    w.pressF4();
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter")), 2);

    w.clickNode({"Ch 1"});
    w.pressF4(); // nothing entered: nothing to save
    typeOver(w.line("chaptitle_ed"), QStringLiteral("Dawn"));
    w.pressF4();
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT title FROM chapter WHERE no = 'Ch 1'")).toString(),
              QStringLiteral("Dawn"));
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1", "Ch 2"}));
}

TEST(ChapterSceneRecords, DeletingAChapterTakesItsScenesAndCastRowsInOneGo) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"));
    f.chapter(book, QStringLiteral("Ch 2"));
    const qint64 sc1 = f.scene(book, QStringLiteral("Sc 1"));
    const qint64 sc2 = f.scene(book, QStringLiteral("Sc 2"));
    const qint64 sc3 = f.scene(book, QStringLiteral("Sc 3"));
    f.cast(book, sc1, QStringLiteral("Ann"));
    f.cast(book, sc1, QStringLiteral("Bob"));
    f.cast(book, sc2, QStringLiteral("Ann"));
    f.cast(book, sc3, QStringLiteral("Ann"));
    // "Sc X" has no row; "Sc 2" hangs below it, one level deeper.
    f.setTree(book, QStringLiteral("treeplotsection"),
              lines({"Ch 1", "\tSc 1", "\tSc X", "\t\tSc 2", "Ch 2", "\tSc 3"}));
    w.startOn(book);
    QSignalSpy recount(&w.workspace(), &inkhaven::store::Workspace::statisticsRecount);

    w.clickNode({"Ch 1"});
    w.prompter().confirmAnswers = {false};
    w.click(QStringLiteral("ToolButton38"));
    EXPECT_EQ(f.count(QStringLiteral("chapter")), 2) << "Cancel deletes nothing";

    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton38"));
    EXPECT_EQ(w.prompter().said.back().text,
              QStringLiteral("Delete this chapter record? All scenes linked to this chapter will also be deleted. "
                             "Please move scenes to another chapter if you don't want to delete them!"));
    EXPECT_EQ(f.column(QStringLiteral("SELECT no FROM chapter")), QStringList{QStringLiteral("Ch 2")});
    EXPECT_EQ(f.column(QStringLiteral("SELECT no FROM sectionx")), QStringList{QStringLiteral("Sc 3")});
    EXPECT_EQ(f.count(QStringLiteral("section_char")), 1);
    EXPECT_EQ(w.storedTree(book), lines({"Ch 2", "\tSc 3"}));
    EXPECT_EQ(w.treeText(), lines({"Ch 2", "\tSc 3"}));
    EXPECT_FALSE(recount.isEmpty());
    // Nothing is shown or selected any more, so nothing can be deleted or saved by mistake.
    EXPECT_FALSE(w.tree().selectedNode().isValid());
    EXPECT_FALSE(w.enabled("ToolButton38"));
    EXPECT_TRUE(w.line("chapcode_ed")->text().isEmpty());
}

// The rows, the cast rows and the tree are deleted together or not at all.
TEST(ChapterSceneRecords, AFailedDeleteLeavesRowsAndTreeAsTheyWere) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"));
    const qint64 sc1 = f.scene(book, QStringLiteral("Sc 1"));
    f.cast(book, sc1, QStringLiteral("Ann"));
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
    // Storing the tree fails, after the rows have been deleted.
    ASSERT_TRUE(f.database().execScript(QStringLiteral("CREATE TRIGGER refuse_tree BEFORE UPDATE OF treeplotsection ON "
                                                       "book BEGIN SELECT RAISE(ABORT, 'disk full'); END;")));
    w.startOn(book);

    w.clickNode({"Ch 1", "Sc 1"});
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton44"));
    EXPECT_EQ(w.prompter().said.back().kind, TestPrompter::Kind::Message);
    EXPECT_TRUE(w.prompter().said.back().text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(f.count(QStringLiteral("sectionx")), 1);
    EXPECT_EQ(f.count(QStringLiteral("section_char")), 1);
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "\tSc 1"}));

    w.clickNode({"Ch 1"});
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton38"));
    EXPECT_EQ(f.count(QStringLiteral("chapter")), 1);
    EXPECT_EQ(f.count(QStringLiteral("sectionx")), 1);
    EXPECT_EQ(f.count(QStringLiteral("section_char")), 1);
    EXPECT_EQ(w.treeText(), lines({"Ch 1", "\tSc 1"}));
}

// A node whose code matches no row shows nothing and cannot be saved into another record;
// deleting it removes only the node.
TEST(ChapterSceneRecords, ANodeWithoutARecordTouchesNoOtherRecord) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Dawn")}});
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "Ghost"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});
    EXPECT_EQ(w.line("chaptitle_ed")->text(), QStringLiteral("Dawn"));
    w.clickNode({"Ghost"});
    EXPECT_TRUE(w.line("chaptitle_ed")->text().isEmpty());
    EXPECT_FALSE(w.enabled("ChapterTabs")) << "nothing to edit";
    EXPECT_FALSE(w.enabled("ToolButton49"));
    w.prompter().confirmAnswers = {true};
    w.click(QStringLiteral("ToolButton38"));
    EXPECT_EQ(f.column(QStringLiteral("SELECT no || title FROM chapter")), QStringList{QStringLiteral("Ch 1Dawn")});
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1"}));
}

// With no node selected, Delete, Save and Copy have nothing to act on.
TEST(ChapterSceneRecords, NothingSelectedNothingDeletedSavedOrCopied) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"), {{QStringLiteral("title"), QStringLiteral("Dawn")}});
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});
    // Showing the page again empties the chapter editors: they no longer show "Ch 1".
    w.showPage(QStringLiteral("TabSheet1"));
    w.showStructurePage();
    EXPECT_FALSE(w.tree().selectedNode().isValid());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const char* name : {"DeleteNode1", "CopyToClipboard2"})
        w.action(name)->trigger();
    w.page().chapter2txt();
    w.page().chapterpostit();
    EXPECT_FALSE(w.enabled("ToolButton38"));
    EXPECT_FALSE(w.enabled("ToolButton39"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(f.column(QStringLiteral("SELECT no || title FROM chapter")), QStringList{QStringLiteral("Ch 1Dawn")});
    EXPECT_EQ(w.storedTree(book), lines({"Ch 1"}));
}

TEST(ChapterSceneRecords, RecordTextsOnTheClipboard) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"),
              {{QStringLiteral("title"), QStringLiteral("Dawn")},
               {QStringLiteral("wc"), 1200},
               {QStringLiteral("datestart"), QStringLiteral("2024-01-01 00:00:00")},
               {QStringLiteral("dateend"), QStringLiteral("2024-01-02 00:00:00")},
               {QStringLiteral("projectstart"), QStringLiteral("2024-02-01 00:00:00")},
               {QStringLiteral("projectend"), QStringLiteral("2024-02-03 00:00:00")},
               {QStringLiteral("location"), QStringLiteral("Harbour")},
               {QStringLiteral("des"), QStringLiteral("a\nb")}});
    const qint64 sc1 = f.scene(book, QStringLiteral("Sc 1"));
    f.scene(book, QStringLiteral("Sc 2"));
    f.cast(book, sc1, QStringLiteral("Ann"));
    f.cast(book, sc1, QStringLiteral("Bob"));
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1", "\tSc 2"}));
    w.startOn(book);
    const auto copied = [] { return QGuiApplication::clipboard()->text(); };
    const QString sep = inkhaven::store::dateSeparator();
    const auto date = [&sep](const char* d) { return QString::fromLatin1(d).replace(QLatin1Char('/'), sep); };

    w.clickNode({"Ch 1"});
    typeOver(w.line("chaptitle_ed"), QStringLiteral("Dusk")); // unsaved: the editors are copied
    w.click(QStringLiteral("ToolButton41"));
    EXPECT_EQ(copied(), QStringLiteral("Book: Saga") + crlf + QStringLiteral("Chapter: Ch 1") + crlf +
                            QStringLiteral("Title: Dusk") + crlf + QStringLiteral("Event Start: ") +
                            date("01/01/2024") + QStringLiteral(" End: ") + date("02/01/2024") + crlf +
                            QStringLiteral("Location: Harbour") + crlf + QStringLiteral("Description:") + crlf +
                            QStringLiteral("a") + crlf + QStringLiteral("b") + crlf +
                            QStringLiteral("Project Start: ") + date("01/02/2024") + QStringLiteral(" End: ") +
                            date("03/02/2024") + crlf + QStringLiteral("Word Count: 1200") + crlf +
                            QStringLiteral("External File: ") + crlf + QStringLiteral("Project Notes:") + crlf + crlf);
    EXPECT_EQ(w.prompter().said.back().text, QStringLiteral("Record Copied to Clipboard!"));
    EXPECT_EQ(w.prompter().said.back().tone, Tone::Information);

    w.clickNode({"Ch 1", "Sc 1"});
    w.action("CopyToClipboard2")->trigger();
    EXPECT_TRUE(copied().contains(crlf + QStringLiteral("Characters: Ann, Bob.") + crlf));
    w.clickNode({"Ch 1", "Sc 2"});
    w.click(QStringLiteral("ToolButton47"));
    EXPECT_TRUE(copied().startsWith(QStringLiteral("Section: Sc 2") + crlf));
    EXPECT_TRUE(copied().contains(crlf + QStringLiteral("Characters: .") + crlf));
}

TEST(ChapterSceneRecords, LinkingAFileActsOnTheRecordShown) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    f.chapter(book, QStringLiteral("Ch 1"));
    f.chapter(book, QStringLiteral("Ch 2"));
    f.setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "Ch 2"}));
    w.startOn(book);
    const QString file = w.folder().file(QStringLiteral("ch2.txt"));
    w.clickNode({"Ch 2"});
    w.prompter().openFileNames = {file};
    w.click(QStringLiteral("ToolButton49"));
    EXPECT_EQ(f.column(QStringLiteral("SELECT no FROM chapter WHERE filelink = ?"), {file}),
              QStringList{QStringLiteral("Ch 2")});
    EXPECT_EQ(w.control<QLabel>("Label59")->text(), QString()) << "the label changes when the chapter is shown again";
    w.clickNode({"Ch 1"});
    w.clickNode({"Ch 2"});
    EXPECT_EQ(w.control<QLabel>("Label59")->text(), QStringLiteral("ch2.txt"));
    w.click(QStringLiteral("ToolButton59"));
    EXPECT_EQ(w.control<QLabel>("Label59")->text(), QStringLiteral("No Link"));
    EXPECT_EQ(f.count(QStringLiteral("chapter"), QStringLiteral("filelink <> ''")), 0);

    // While a new chapter is entered there is no row of its own to link.
    w.click(QStringLiteral("ToolButton36"));
    EXPECT_FALSE(w.enabled("ToolButton49"));
    EXPECT_FALSE(w.enabled("ToolButton59"));
}

// A record and the tree that shows it are stored together or not at all. With the book row
// refusing the tree, a new chapter, a new scene and a changed code each leave nothing behind:
// no record that no node shows (its code would be "in use" for ever), the node undone, the
// failure said once with the database's text, and the editors keeping what was typed, so that
// the same save succeeds once the book row takes the tree again.
TEST(ChapterSceneRecords, ARecordIsSavedWithItsTreeOrNotAtAll) {
    StructureWindow w;
    auto& f = w.fixture();
    const qint64 book = f.book(QStringLiteral("Saga"));
    w.startOn(book);
    w.newChapter(QStringLiteral("Ch 1"));
    const auto refuseTree = [&](bool on) {
        const bool done = f.database().execScript(
            on ? QStringLiteral("CREATE TRIGGER refuse_tree BEFORE UPDATE OF treeplotsection ON book "
                                "BEGIN SELECT RAISE(ABORT, 'tree refused'); END")
               : QStringLiteral("DROP TRIGGER refuse_tree"));
        ASSERT_TRUE(done) << f.database().lastError().toStdString();
    };
    const auto expectRefusedOnce = [&] {
        ASSERT_EQ(w.prompter().said.size(), 1u);
        EXPECT_TRUE(w.prompter().said[0].text.contains(QStringLiteral("tree refused")))
            << w.prompter().said[0].text.toStdString();
        w.prompter().clear();
    };
    // Leaving a refused record whose editors still hold the author's typing asks first; the
    // typing is discarded here, as the test prompter answers by default.
    const auto chooseDiscarding = [&](const QStringList& path) {
        w.clickNode(path);
        ASSERT_EQ(w.prompter().said.size(), 1u) << w.prompter().lastText().toStdString();
        EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Unsaved);
        w.prompter().clear();
    };

    refuseTree(true);
    w.prompter().clear();
    w.newChapter(QStringLiteral("Ch 2"), QStringLiteral("Dusk"));
    expectRefusedOnce();
    EXPECT_EQ(f.count(QStringLiteral("chapter"), QStringLiteral("no = 'Ch 2'")), 0);
    EXPECT_EQ(w.treeText(), lines({"Ch 1"}));
    EXPECT_EQ(w.line("chapcode_ed")->text(), QStringLiteral("Ch 2"));
    EXPECT_EQ(w.line("chaptitle_ed")->text(), QStringLiteral("Dusk"));

    chooseDiscarding({"Ch 1"});
    w.newScene(QStringLiteral("Sc 1"));
    expectRefusedOnce();
    EXPECT_EQ(f.count(QStringLiteral("sectionx")), 0);
    EXPECT_EQ(w.treeText(), lines({"Ch 1"}));
    EXPECT_EQ(w.line("sectioncode_ed")->text(), QStringLiteral("Sc 1"));

    chooseDiscarding({"Ch 1"});
    typeOver(w.line("chapcode_ed"), QStringLiteral("Ch 0"));
    w.click(QStringLiteral("ToolButton39"));
    expectRefusedOnce();
    EXPECT_EQ(f.column(QStringLiteral("SELECT no FROM chapter")), QStringList{QStringLiteral("Ch 1")});
    EXPECT_EQ(w.treeText(), lines({"Ch 1"}));
    EXPECT_EQ(w.line("chapcode_ed")->text(), QStringLiteral("Ch 0"));

    // The same save again, with the tree taken: the code shown is stored with its node.
    refuseTree(false);
    w.click(QStringLiteral("ToolButton39"));
    w.newChapter(QStringLiteral("Ch 2"), QStringLiteral("Dusk"));
    w.newScene(QStringLiteral("Sc 1"));
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
    EXPECT_EQ(w.storedTree(book), lines({"Ch 0", "Ch 2", "\tSc 1"}));
    EXPECT_EQ(f.column(QStringLiteral("SELECT no FROM chapter ORDER BY no")),
              (QStringList{QStringLiteral("Ch 0"), QStringLiteral("Ch 2")}));
    EXPECT_EQ(f.count(QStringLiteral("sectionx"), QStringLiteral("no = 'Sc 1'")), 1);
}

// Bad input in a code editor is refused or cut at a whole character, never bent: each row is
// pasted into a new chapter's code and saved.
TEST(ChapterSceneRecords, BadCodesAreRefusedOrCutAtWholeCharacters) {
    struct Case {
        const char* why;
        QString pasted;
        QString refusal; // empty: stored
        QString stored;
    };
    const QString smile = QStringLiteral("\U0001F600");
    const std::vector<Case> cases = {
        {"letters, signs and separators of any locale are a code",
         QStringLiteral("Ch-1,5.b +2"),
         {},
         QStringLiteral("Ch-1,5.b +2")},
        {"a pasted line break",
         QStringLiteral("Ch\n1"),
         QStringLiteral("A code cannot contain a line break! Please remove it."),
         {}},
        {"a pasted CR LF",
         QStringLiteral("Ch 2\r\n"),
         QStringLiteral("A code cannot contain a line break! Please remove it."),
         {}},
        {"a leading blank",
         QStringLiteral(" Ch 3"),
         QStringLiteral("A code cannot begin with a blank or a TAB! Please remove them."),
         {}},
        {"a leading TAB",
         QStringLiteral("\tCh 4"),
         QStringLiteral("A code cannot begin with a blank or a TAB! Please remove them."),
         {}},
        {"overlong text is cut to what the column holds",
         QString(300, QLatin1Char('c')),
         {},
         QString(255, QLatin1Char('c'))},
        {"an emoji at the limit stays whole",
         QString(254, QLatin1Char('e')) + smile + smile,
         {},
         QString(254, QLatin1Char('e')) + smile},
    };
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.startOn(book);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        w.prompter().clear();
        // A refused chapter is still the new chapter being entered.
        if (w.enabled("ToolButton36"))
            w.click(QStringLiteral("ToolButton36"));
        QLineEdit* code = w.line("chapcode_ed");
        w.enter(code);
        code->clear();
        code->insert(c.pasted);
        w.click(QStringLiteral("ToolButton39"));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
            EXPECT_EQ(w.fixture().count(QStringLiteral("chapter"), QStringLiteral("no = ?"), {c.stored}), 1);
        } else {
            EXPECT_TRUE(w.prompter().saidText(c.refusal)) << w.prompter().lastText().toStdString();
            EXPECT_EQ(w.fixture().count(QStringLiteral("chapter"), QStringLiteral("no = ?"), {c.pasted}), 0);
        }
    }
    EXPECT_EQ(w.fixture().count(QStringLiteral("chapter")), 3);
}
