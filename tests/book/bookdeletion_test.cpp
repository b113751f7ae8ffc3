#include "book/bookdeletion.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace inkhaven;
using inkhaven::testing::Fixture;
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
        return fixture().count(QString::fromLatin1(table), QStringLiteral("\"%1\" = ?").arg(QString::fromLatin1(column)),
                               {book});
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
