#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "support/textlines.h"
#include "tree/codetree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::Fixture;
using inkhaven::testing::lines;
using inkhaven::testing::TempProgramFolder;
using BookTree = Workspace::BookTree;

namespace {

// Two books; the second with a character, a plot, a scene, both trees and a chapter written
// behind the chapter view's back.
class BookSelection : public ::testing::Test {
protected:
    void SetUp() override {
        db.character(second, QStringLiteral("Zed"));
        db.plot(second, QStringLiteral("P1"));
        db.scene(second, QStringLiteral("Sc 1"));
        db.setTree(second, QStringLiteral("treeplot"), lines({"P1", "\tP1a"}));
        db.setTree(second, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1"}));
        db.commit();
        ws.setProgramFolder(folder.path());
        ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
        ASSERT_EQ(ws.chapterx().rowCount(), 0);
        db.chapter(second, QStringLiteral("Ch 1"));
    }
    void moveTo(qint64 book) { ASSERT_TRUE(searchtable(QString::number(book), QStringLiteral("idx"), ws.book())); }

    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    qint64 first = db.book(QStringLiteral("First"));
    qint64 second = db.book(QStringLiteral("Second"));
    Workspace ws;
};

} // namespace

// Everything of the book follows the one operation, without any page: what Load Projects and
// the Book page both rely on.
TEST_F(BookSelection, SelectingABookBringsAllOfItsDataAlong) {
    moveTo(second);
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("author"), QStringLiteral("typed, not saved")));
    QSignalSpy selected(&ws, &Workspace::bookSelected);
    QSignalSpy recount(&ws, &Workspace::statisticsRecount);

    EXPECT_TRUE(ws.selectBook());
    EXPECT_EQ(ws.book().state(), TableView::State::Browse) << "an unsaved edit is dropped";
    EXPECT_EQ(ws.book().text(QStringLiteral("author")), QString());
    EXPECT_EQ(ws.pickList(PickList::CastNames), QStringList{QStringLiteral("Zed")});
    EXPECT_EQ(ws.pickList(PickList::PlotCodes), QStringList{QStringLiteral("P1")});
    EXPECT_EQ(ws.chapterx().rowCount(), 1) << "the chapter view is read again";
    EXPECT_EQ(ws.sectionall().rowCount(), 1) << "the scene view is narrowed to the book";
    EXPECT_EQ(ws.plotTree().text(), lines({"P1", "\tP1a"}));
    EXPECT_EQ(ws.chapterTree().text(), lines({"Ch 1", "\tSc 1"}));
    EXPECT_TRUE(ws.treeShowsCurrentBook(BookTree::Chapters));
    EXPECT_EQ(recount.size(), 1);
    EXPECT_EQ(selected.size(), 1);

    moveTo(first);
    EXPECT_FALSE(ws.treeShowsCurrentBook(BookTree::Plot)) << "moving alone does not select";
    EXPECT_FALSE(ws.storeTree(BookTree::Plot)) << "never one book's tree into another book";
    EXPECT_TRUE(ws.selectBook());
    EXPECT_TRUE(ws.plotTree().isEmpty());
    EXPECT_EQ(ws.sectionall().rowCount(), 0);
}

// A selection reads the book's character and plot lists only when a control offers them;
// otherwise they are read when first asked for, and always answer the book selected.
TEST_F(BookSelection, PickListsAreReadWhenAControlOffersThem) {
    QSignalSpy changed(&ws, &Workspace::pickListChanged);
    moveTo(second);
    ASSERT_TRUE(ws.selectBook());
    EXPECT_EQ(changed.count(), 0) << "nothing holds the lists yet";
    EXPECT_EQ(ws.character().state(), TableView::State::Browse);
    EXPECT_EQ(ws.pickList(PickList::CastNames), QStringList{QStringLiteral("Zed")});

    moveTo(first);
    ASSERT_TRUE(ws.selectBook());
    ASSERT_EQ(changed.count(), 2) << "a control holds them now and hears of the new book's";
    EXPECT_EQ(changed[0][1].toStringList(), QStringList());
    EXPECT_EQ(changed[1][0].value<PickList>(), PickList::PlotCodes);
    EXPECT_EQ(ws.pickList(PickList::PlotCodes), QStringList());
}

// A stored text that cannot be read completely is said while the trees are read, before the
// selection is over; the part before the bad line is kept and is stored only when accepted.
TEST_F(BookSelection, ADamagedTreeIsSaidAndKeptApart) {
    db.setTree(second, QStringLiteral("treeplotsection"), lines({"Ch 1", "\t\t\tSc 9"}));
    moveTo(second);
    ASSERT_TRUE(ws.book().refresh());
    moveTo(second);
    QStringList said;
    QObject::connect(&ws, &Workspace::storedTreeDamaged, [&](BookTree which, const QString& error) {
        said << QStringLiteral("%1: %2").arg(Workspace::treeColumn(which), error);
    });
    QObject::connect(&ws, &Workspace::bookSelected, [&] { said << QStringLiteral("selected"); });

    EXPECT_TRUE(ws.selectBook());
    EXPECT_EQ(said, (QStringList{QStringLiteral("treeplotsection: Invalid level (3) for item \"Sc 9\""),
                                 QStringLiteral("selected")}));
    EXPECT_TRUE(ws.isTreeDamaged(BookTree::Chapters));
    EXPECT_FALSE(ws.isTreeDamaged(BookTree::Plot));
    EXPECT_EQ(ws.chapterTree().text(), lines({"Ch 1"}));
}

// Saving posts the row and reads everything that depends on it again; a refused post stops
// there with the row still being changed.
TEST_F(BookSelection, SavingABook) {
    moveTo(second);
    ASSERT_TRUE(ws.selectBook());
    QSignalSpy saved(&ws, &Workspace::bookSaved);
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("treeplot"), lines({"P1"})));
    EXPECT_TRUE(ws.saveBook());
    EXPECT_EQ(ws.plotTree().text(), lines({"P1"})) << "the trees are read from the saved row";
    EXPECT_EQ(saved.size(), 1);

    ASSERT_TRUE(db.database().execScript(
        QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON book BEGIN SELECT RAISE(ABORT, 'locked'); END;")));
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("author"), QStringLiteral("Me")));
    EXPECT_FALSE(ws.saveBook());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(ws.book().state(), TableView::State::Edit);

    // A new book's scenes are those with its own key.
    ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP TRIGGER locked")));
    ws.book().cancel();
    ASSERT_TRUE(ws.book().append());
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("title"), QStringLiteral("Third")));
    EXPECT_TRUE(ws.saveBook());
    EXPECT_EQ(ws.sectionall().rowCount(), 0);
    EXPECT_TRUE(ws.treeShowsCurrentBook(BookTree::Chapters));
}

TEST(BookSelectionWithoutBooks, SelectingNothingChangesNothing) {
    TempProgramFolder folder;
    Workspace ws;
    ws.setProgramFolder(folder.path());
    ASSERT_TRUE(ws.open());
    QSignalSpy selected(&ws, &Workspace::bookSelected);
    EXPECT_FALSE(ws.selectBook());
    EXPECT_EQ(selected.size(), 0);
}
