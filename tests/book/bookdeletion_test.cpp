#include "book/bookdeletion.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "support/textlines.h"
#include "tree/codetree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace inkhaven;
using inkhaven::testing::Fixture;
using inkhaven::testing::lines;
using inkhaven::testing::TempProgramFolder;

namespace {

// Two books: the first with two scenes of three cast rows each and some of everything else.
class BookDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        Fixture& f = fixture();
        doomed = f.book(QStringLiteral("Doomed"));
        kept = f.book(QStringLiteral("Kept"));
        for (qint64 book : {doomed, kept}) {
            f.plot(book, QStringLiteral("P1"));
            f.plot(book, QStringLiteral("P2"));
            f.character(book, QStringLiteral("Ann"));
            f.character(book, QStringLiteral("Bob"));
            f.chapter(book, QStringLiteral("Ch1"));
            f.setting(book, QStringLiteral("Harbour"));
            f.setting(book, QStringLiteral("Tower"));
            for (const QString& code : {QStringLiteral("Sc1"), QStringLiteral("Sc2")}) {
                const qint64 scene = f.scene(book, code);
                for (const QString& nick : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
                    f.cast(book, scene, nick);
            }
        }
        fixture().commit();
        workspace.setProgramFolder(folder.path());
        ASSERT_TRUE(workspace.open()) << workspace.lastError().toStdString();
        ASSERT_TRUE(store::searchtable(QString::number(doomed), QStringLiteral("idx"), workspace.book()));
        workspace.setSectionFilter(doomed);
    }

    Fixture& fixture() {
        if (!fixture_)
            fixture_ = std::make_unique<Fixture>(folder.databasePath());
        return *fixture_;
    }

    qint64 rowsOf(qint64 book, const char* table, const char* column = "BookID") {
        return fixture().count(QString::fromLatin1(table),
                               QStringLiteral("\"%1\" = ?").arg(QString::fromLatin1(column)), {book});
    }

    TempProgramFolder folder;
    std::unique_ptr<Fixture> fixture_;
    store::Workspace workspace;
    qint64 doomed = 0;
    qint64 kept = 0;
};

} // namespace

TEST_F(BookDeletion, RemovesEverythingOfTheBookButItsSettings) {
    ASSERT_TRUE(book::deleteCurrentBook(workspace));

    EXPECT_EQ(fixture().count(QStringLiteral("book"), QStringLiteral("idx = ?"), {doomed}), 0);
    EXPECT_EQ(rowsOf(doomed, "Plot"), 0);
    EXPECT_EQ(rowsOf(doomed, "chars", "bookID"), 0);
    EXPECT_EQ(rowsOf(doomed, "chapter", "bookID"), 0);
    EXPECT_EQ(rowsOf(doomed, "sectionx"), 0);
    EXPECT_EQ(rowsOf(doomed, "section_char", "bookID"), 0) << "the six cast rows";
    EXPECT_EQ(rowsOf(doomed, "setting"), 2) << "settings stay";
    // The other book is untouched.
    EXPECT_EQ(rowsOf(kept, "Plot"), 2);
    EXPECT_EQ(rowsOf(kept, "chars", "bookID"), 2);
    EXPECT_EQ(rowsOf(kept, "chapter", "bookID"), 1);
    EXPECT_EQ(rowsOf(kept, "sectionx"), 2);
    EXPECT_EQ(rowsOf(kept, "section_char", "bookID"), 6);

    EXPECT_EQ(workspace.book().rowCount(), 1);
    EXPECT_EQ(workspace.book().integer(QStringLiteral("idx")), kept);
    EXPECT_EQ(workspace.sectionall().rowCount(), 0) << "the scene view no longer shows the deleted scenes";
}

// A failure on the last step leaves every dependent row in place, and the book on show.
TEST_F(BookDeletion, AllOrNothing) {
    ASSERT_TRUE(fixture().database().execScript(QStringLiteral(
        "CREATE TRIGGER keep_books BEFORE DELETE ON book BEGIN SELECT RAISE(ABORT, 'book is locked'); END;")));

    QSignalSpy failures(&workspace, &store::Workspace::databaseFailed);
    EXPECT_FALSE(book::deleteCurrentBook(workspace));
    ASSERT_EQ(failures.size(), 1) << "said once";
    const QString error = failures[0][0].toString();
    EXPECT_TRUE(error.contains(QStringLiteral("book is locked"))) << error.toStdString();

    EXPECT_EQ(rowsOf(doomed, "Plot"), 2);
    EXPECT_EQ(rowsOf(doomed, "chars", "bookID"), 2);
    EXPECT_EQ(rowsOf(doomed, "chapter", "bookID"), 1);
    EXPECT_EQ(rowsOf(doomed, "sectionx"), 2);
    EXPECT_EQ(rowsOf(doomed, "section_char", "bookID"), 6);
    EXPECT_EQ(workspace.book().rowCount(), 2);
    EXPECT_EQ(workspace.book().integer(QStringLiteral("idx")), doomed);
}

// A character of the deleted book left half created would otherwise be inserted when the
// character view follows the next book: a row of a book that no longer exists.
TEST_F(BookDeletion, DropsPendingEditsOfTheRowsThatGo) {
    store::TableView& characters = workspace.character();
    ASSERT_TRUE(characters.append());
    ASSERT_TRUE(characters.setValue(QStringLiteral("nickname"), QStringLiteral("Ghost")));

    ASSERT_TRUE(book::deleteCurrentBook(workspace));
    EXPECT_EQ(characters.rowCount(), 2) << "the character view follows the remaining book";
    EXPECT_EQ(fixture().count(QStringLiteral("chars"), QStringLiteral("nickname = ?"), {QStringLiteral("Ghost")}), 0);
}

namespace {

// A book with two chapters; Ch 1 holds Sc 1 (with Sc 1a nested below it) and Sc 2, and Ch 2
// holds a second node for Sc 2. Every scene has one cast row.
class ChapterDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        book = db.book(QStringLiteral("Saga"));
        ch1 = db.chapter(book, QStringLiteral("Ch 1"));
        ch2 = db.chapter(book, QStringLiteral("Ch 2"));
        for (const char* code : {"Sc 1", "Sc 1a", "Sc 2"})
            db.cast(book, db.scene(book, QString::fromLatin1(code)), QStringLiteral("Ann"));
        db.setTree(book, QStringLiteral("treeplotsection"),
                   lines({"Ch 1", "\tSc 1", "\t\tSc 1a", "\tSc 2", "Ch 2", "\tSc 2"}));
        db.commit();
        workspace.setProgramFolder(folder.path());
        ASSERT_TRUE(workspace.open());
        ASSERT_TRUE(workspace.selectBook());
    }
    tree::CodeNode* node(int chapter, int scene = -1) {
        tree::CodeNode* n = workspace.chapterTree().root()->child(chapter);
        return scene < 0 ? n : n->child(scene);
    }
    QStringList scenes() { return db.column(QStringLiteral("SELECT no FROM sectionx ORDER BY no")); }
    QString stored() {
        return db.value(QStringLiteral("SELECT treeplotsection FROM book WHERE idx = ?"), {book}).toString();
    }

    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    store::Workspace workspace;
    qint64 book = 0;
    qint64 ch1 = 0;
    qint64 ch2 = 0;
};

} // namespace

// The chapter takes the scenes of its whole subtree along, except one whose code a node that
// stays still shows; the tree is stored without the chapter.
TEST_F(ChapterDeletion, AChapterGoesWithTheScenesBelowIt) {
    QSignalSpy recount(&workspace, &store::Workspace::statisticsRecount);
    ASSERT_TRUE(book::deleteChapter(workspace, node(0), ch1, book::TreeStore::Store));
    EXPECT_EQ(db.column(QStringLiteral("SELECT no FROM chapter")), QStringList{QStringLiteral("Ch 2")});
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("Sc 2")});
    EXPECT_EQ(db.count(QStringLiteral("section_char")), 1);
    EXPECT_EQ(stored(), lines({"Ch 2", "\tSc 2"}));
    EXPECT_EQ(workspace.chapterTree().text(), stored());
    EXPECT_EQ(recount.size(), 1);
}

// A scene goes with the scenes nested below it; kept out of the stored text when asked to.
TEST_F(ChapterDeletion, ASceneGoesWithItsNestedScenes) {
    const qint64 sc1 = db.value(QStringLiteral("SELECT idx FROM sectionx WHERE no = 'Sc 1'")).toLongLong();
    ASSERT_TRUE(book::deleteScene(workspace, node(0, 0), sc1, book::TreeStore::Keep));
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("Sc 2")});
    EXPECT_EQ(db.count(QStringLiteral("section_char")), 1);
    EXPECT_EQ(workspace.chapterTree().text(), lines({"Ch 1", "\tSc 2", "Ch 2", "\tSc 2"}));
    EXPECT_EQ(stored(), lines({"Ch 1", "\tSc 1", "\t\tSc 1a", "\tSc 2", "Ch 2", "\tSc 2"})) << "not stored";
}

// Views that have read their rows drop the deleted ones without reading them again, and their
// lookups stay right; a code held by two scene rows takes the first of them, as a lookup does.
TEST_F(ChapterDeletion, ViewsThatHaveReadTheirRowsDropTheDeletedOnes) {
    const qint64 secondSc1a = db.scene(book, QStringLiteral("Sc 1a"));
    db.commit();
    store::TableView& sceneView = workspace.sectionall();
    store::TableView& castView = workspace.bookSectionchar();
    ASSERT_TRUE(store::refreshEach({&sceneView, &castView}));
    ASSERT_EQ(sceneView.rowCount(), 4);
    ASSERT_EQ(castView.rowCount(), 3);
    ASSERT_EQ(store::findFirstRow(sceneView, QStringLiteral("no"), QStringLiteral("Sc 2")), 2);

    ASSERT_TRUE(book::deleteChapter(workspace, node(0), ch1, book::TreeStore::Store));
    EXPECT_EQ(scenes(), (QStringList{QStringLiteral("Sc 1a"), QStringLiteral("Sc 2")}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT idx FROM sectionx WHERE no = 'Sc 1a'")).toLongLong(), secondSc1a);
    EXPECT_EQ(db.count(QStringLiteral("section_char")), 1);
    ASSERT_EQ(sceneView.rowCount(), 2);
    EXPECT_EQ(sceneView.rowKeyAt(1), secondSc1a);
    EXPECT_EQ(store::findFirstRow(sceneView, QStringLiteral("no"), QStringLiteral("Sc 2")), 0);
    EXPECT_EQ(store::findRowByKey(sceneView, secondSc1a), 1);
    EXPECT_EQ(castView.rowCount(), 1);
    EXPECT_EQ(workspace.chapterx().rowCount(), 1);
    EXPECT_EQ(store::findRowByKey(workspace.chapterx(), ch2), 0);
}

// The tree cannot be stored after the rows are gone: everything comes back, rows and nodes,
// and the failure is said once.
TEST_F(ChapterDeletion, AllOrNothing) {
    ASSERT_TRUE(db.database().execScript(QStringLiteral("CREATE TRIGGER refuse_tree BEFORE UPDATE OF treeplotsection "
                                                        "ON book BEGIN SELECT RAISE(ABORT, 'disk full'); END;")));
    QSignalSpy failures(&workspace, &store::Workspace::databaseFailed);
    EXPECT_FALSE(book::deleteChapter(workspace, node(0), ch1, book::TreeStore::Store));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("disk full")));
    EXPECT_EQ(db.count(QStringLiteral("chapter")), 2);
    EXPECT_EQ(scenes(), (QStringList{QStringLiteral("Sc 1"), QStringLiteral("Sc 1a"), QStringLiteral("Sc 2")}));
    EXPECT_EQ(db.count(QStringLiteral("section_char")), 3);
    EXPECT_EQ(workspace.chapterTree().text(), stored()) << "the tree is read again";
    EXPECT_EQ(workspace.chapterx().rowCount(), 2);
    EXPECT_EQ(workspace.book().integer(QStringLiteral("idx")), book);
}
