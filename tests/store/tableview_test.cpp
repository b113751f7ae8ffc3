#include "store/commatext.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {

// A working database with two books; tests add what they need before open().
class Views : public ::testing::Test {
protected:
    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    Workspace ws;
    qint64 first = db.book(QStringLiteral("First"));
    qint64 second = db.book(QStringLiteral("Second"));

    void open() {
        db.commit();
        ws.setProgramFolder(folder.path());
        ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
    }
    void selectBook(const QString& title) { ASSERT_TRUE(searchtable(title, QStringLiteral("title"), ws.book())); }
};

} // namespace

TEST_F(Views, DetailsFollowTheCurrentBook) {
    db.character(first, QStringLiteral("Ann"));
    db.character(second, QStringLiteral("Bob"));
    db.character(second, QStringLiteral("Cy"));
    open();
    EXPECT_EQ(ws.character().rowCount(), 1);
    EXPECT_EQ(ws.character().text(QStringLiteral("nickname")), QStringLiteral("Ann"));
    selectBook(QStringLiteral("Second"));
    EXPECT_EQ(ws.character().rowCount(), 2);
    EXPECT_EQ(ws.character().text(QStringLiteral("NICKNAME")), QStringLiteral("Bob")) << "names ignore case";
}

// A connection opened on another thread while the window is built is the one open() goes on
// with; opened in the background or not, a database that cannot be opened gives the same error.
TEST_F(Views, OpenTakesOverTheConnectionOpenedInTheBackground) {
    db.character(first, QStringLiteral("Ann"));
    db.commit();
    ws.setProgramFolder(folder.path());
    ws.openInBackground();
    ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
    EXPECT_EQ(ws.character().text(QStringLiteral("nickname")), QStringLiteral("Ann"));
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("title"), QStringLiteral("Renamed")));
    ASSERT_TRUE(ws.book().post());
    EXPECT_EQ(db.value(QStringLiteral("SELECT title FROM book WHERE idx = ?"), {first}).toString(),
              QStringLiteral("Renamed"));

    TempProgramFolder empty(TempProgramFolder::Database::None);
    Workspace direct;
    direct.setProgramFolder(empty.path());
    EXPECT_FALSE(direct.open());
    Workspace background;
    background.setProgramFolder(empty.path());
    background.openInBackground();
    EXPECT_FALSE(background.open());
    EXPECT_FALSE(background.lastError().isEmpty());
    EXPECT_EQ(background.lastError(), direct.lastError());
    EXPECT_FALSE(background.isOpen());
}

// A row appended through a detail view belongs to the master's current row before anything is typed.
TEST_F(Views, AppendThroughDetailSetsTheLinkAtOnce) {
    open();
    selectBook(QStringLiteral("Second"));
    ASSERT_TRUE(ws.chapterx().append());
    EXPECT_EQ(ws.chapterx().integer(QStringLiteral("bookID")), second);
    ASSERT_TRUE(ws.chapterx().setValue(QStringLiteral("no"), QStringLiteral("Ch1")));
    ASSERT_TRUE(ws.chapterx().post());
    EXPECT_EQ(db.value(QStringLiteral("SELECT bookID FROM chapter WHERE no = 'Ch1'")).toLongLong(), second);
    EXPECT_GT(ws.chapterx().integer(QStringLiteral("idx")), 0) << "the key is known after the post";
}

TEST_F(Views, MovingPostsWrittenRowsAndDropsUntouchedOnes) {
    open();
    // An untouched new row is dropped by a move.
    ASSERT_TRUE(ws.book().append());
    ASSERT_TRUE(ws.book().first());
    EXPECT_EQ(db.count(QStringLiteral("book")), 2);
    EXPECT_EQ(ws.book().rowCount(), 2);

    // A written column makes the move post the row.
    ASSERT_TRUE(ws.book().append());
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("title"), QStringLiteral("Third")));
    ASSERT_TRUE(ws.book().first());
    EXPECT_EQ(db.count(QStringLiteral("book"), QStringLiteral("title = 'Third'")), 1);
    EXPECT_EQ(ws.book().state(), TableView::State::Browse);

    // An edit that wrote nothing is cancelled; one that wrote is posted.
    ASSERT_TRUE(ws.book().edit());
    ASSERT_TRUE(ws.book().next());
    EXPECT_EQ(ws.book().state(), TableView::State::Browse);
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("author"), QStringLiteral("Me")));
    EXPECT_EQ(ws.book().state(), TableView::State::Edit) << "writing a browsed row begins its edit";
    ASSERT_TRUE(ws.book().first());
    EXPECT_EQ(db.value(QStringLiteral("SELECT author FROM book WHERE title = 'Second'")).toString(),
              QStringLiteral("Me"));
}

TEST_F(Views, CancelRestoresTheStoredValues) {
    open();
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("title"), QStringLiteral("Changed")));
    EXPECT_EQ(ws.book().text(QStringLiteral("title")), QStringLiteral("Changed"));
    ws.book().cancel();
    EXPECT_EQ(ws.book().text(QStringLiteral("title")), QStringLiteral("First"));
    EXPECT_EQ(db.count(QStringLiteral("book"), QStringLiteral("title = 'Changed'")), 0);
}

TEST_F(Views, SearchtableIsExactAndLeavesTheViewAtItsEndWhenNotFound) {
    db.chapter(first, QStringLiteral("ch1"));
    db.chapter(first, QStringLiteral("Ch1 "));
    db.chapter(first, QStringLiteral("Ch1"));
    db.chapter(first, QString(), {{QStringLiteral("title"), QStringLiteral("last one")}});
    open();
    TableView& chapters = ws.chapterx();
    EXPECT_TRUE(searchtable(QStringLiteral("Ch1"), QStringLiteral("no"), chapters));
    EXPECT_EQ(chapters.currentRow(), 2);
    EXPECT_FALSE(searchtable(QStringLiteral("CH1"), QStringLiteral("no"), chapters));
    EXPECT_TRUE(chapters.eof());
    EXPECT_EQ(chapters.text(QStringLiteral("title")), QStringLiteral("last one")) << "reads the last row";
    EXPECT_FALSE(searchtable(QString(), QStringLiteral("no"), chapters)) << "an empty column equals no value";
}

TEST_F(Views, GetAnyFielddataKeepsNonEmptyValuesInOrder) {
    db.insert(QStringLiteral("Listdata"), {{QStringLiteral("genre"), QStringLiteral("Sci, Fi \"new\"")}});
    db.insert(QStringLiteral("Listdata"), {{QStringLiteral("mood"), QStringLiteral("Calm")}});
    db.insert(QStringLiteral("Listdata"), {{QStringLiteral("genre"), QStringLiteral("  ")}});
    db.insert(QStringLiteral("Listdata"), {{QStringLiteral("genre"), QStringLiteral("Horror")}});
    open();
    const QStringList genres = fromCommaText(GetAnyFielddata(QStringLiteral("genre"), ws.ddlist()));
    ASSERT_GE(genres.size(), 3);
    EXPECT_EQ(genres.mid(genres.size() - 3),
              (QStringList{QStringLiteral("Sci, Fi \"new\""), QStringLiteral("  "), QStringLiteral("Horror")}));
    EXPECT_EQ(genres.count(QStringLiteral("Horror")), 2) << "duplicates are kept (the starter list has Horror)";
    EXPECT_TRUE(ws.ddlist().eof());
    EXPECT_EQ(ws.pickList(PickList::Genre), genres) << "loadlist fills the Genre drop-down";
    EXPECT_EQ(GetAnyFielddata(QStringLiteral("nickname"), ws.character()), QString()) << "empty view";
    db.chapter(first, QString());
    ASSERT_TRUE(ws.chapterx().refresh());
    EXPECT_EQ(GetAnyFielddata(QStringLiteral("no"), ws.chapterx()), QString()) << "all rows empty";
}

TEST_F(Views, GetAnyFielddataLeavesTheLastCharacterCurrent) {
    db.character(first, QStringLiteral("Ann"));
    db.character(first, QStringLiteral("Zed"));
    open();
    EXPECT_EQ(ws.pickList(PickList::CastNames), (QStringList{QStringLiteral("Ann"), QStringLiteral("Zed")}));
    EXPECT_EQ(ws.character().text(QStringLiteral("nickname")), QStringLiteral("Zed"));
}

// The book rows are read without their stored trees, which a row reads when they are looked at;
// editing and posting another column of a book keeps its trees whole.
TEST_F(Views, StoredTreesAreReadWithTheRowThatShowsThem) {
    db.setTree(first, QStringLiteral("treeplot"), QStringLiteral("P1\r\n"));
    db.setTree(second, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    open();
    TableView& book = ws.book();
    EXPECT_EQ(book.valueAt(1, book.columnIndex(QStringLiteral("treeplotsection"))).toString(),
              QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    ASSERT_TRUE(book.setValue(QStringLiteral("author"), QStringLiteral("Ann")));
    EXPECT_EQ(book.text(QStringLiteral("treeplot")), QStringLiteral("P1\r\n")) << "the edit holds the whole row";
    ASSERT_TRUE(book.post());
    selectBook(QStringLiteral("Second"));
    ASSERT_TRUE(book.setValue(QStringLiteral("treeplot"), QStringLiteral("P9\r\n")));
    ASSERT_TRUE(book.post());
    EXPECT_EQ(db.column(QStringLiteral("SELECT IFNULL(author, '') || '/' || IFNULL(treeplot, '') || '/' || "
                                       "IFNULL(treeplotsection, '') FROM book ORDER BY idx")),
              (QStringList{QStringLiteral("Ann/P1\r\n/"), QStringLiteral("/P9\r\n/Ch 1\r\n\tSc 1\r\n")}));
    EXPECT_EQ(book.columnValues(QStringLiteral("treeplot")),
              (QVariantList{QStringLiteral("P1\r\n"), QStringLiteral("P9\r\n")}));
}

TEST_F(Views, SceneFilterFollowsTheBookItIsSetTo) {
    db.scene(first, QStringLiteral("S1"));
    db.scene(second, QStringLiteral("S2"));
    db.scene(second, QStringLiteral("S3"));
    open();
    EXPECT_EQ(ws.sectionall().rowCount(), 0) << "no book's scenes before a book is selected";
    ws.setSectionFilter(first);
    EXPECT_EQ(ws.sectionall().rowCount(), 1);
    selectBook(QStringLiteral("Second"));
    EXPECT_EQ(ws.sectionall().rowCount(), 1) << "the filter does not follow the book by itself";
    ws.setSectionFilter(ws.book().value(QStringLiteral("idx")));
    EXPECT_EQ(ws.sectionall().rowCount(), 2);
    EXPECT_EQ(ws.sectionall().text(QStringLiteral("no")), QStringLiteral("S2"));
}

TEST_F(Views, OtherViewsSeeWritesAfterRefresh) {
    open();
    EXPECT_EQ(ws.chapterx().rowCount(), 0);
    ASSERT_TRUE(ws.srcChapter().append());
    ASSERT_TRUE(ws.srcChapter().setValue(QStringLiteral("no"), QStringLiteral("X")));
    ASSERT_TRUE(ws.srcChapter().post());
    EXPECT_EQ(ws.chapterx().rowCount(), 0);
    ASSERT_TRUE(refreshtable(ws.chapterx()));
    EXPECT_EQ(ws.chapterx().rowCount(), 1);
}

TEST_F(Views, DeleteMovesToTheNextRow) {
    db.setting(first, QStringLiteral("A"));
    db.setting(first, QStringLiteral("B"));
    db.setting(first, QStringLiteral("C"));
    open();
    ASSERT_TRUE(ws.setting().moveTo(1));
    ASSERT_TRUE(ws.setting().remove());
    EXPECT_EQ(ws.setting().text(QStringLiteral("title")), QStringLiteral("C"));
    EXPECT_EQ(db.column(QStringLiteral("SELECT title FROM setting ORDER BY rowid")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

// Many rows go at once: more than one statement binds, the view says one reset, and the
// current row is the first remaining one after it.
TEST_F(Views, RemovingManyRowsAtOnceKeepsTheOthersAndMovesOnFromTheCurrentRow) {
    QStringList kept;
    std::vector<int> doomed;
    for (int i = 0; i < 1200; ++i) {
        const QString title = QStringLiteral("S%1").arg(i);
        db.setting(first, title);
        if (i % 3 == 0 || (i > 600 && i < 610))
            doomed.push_back(i);
        else
            kept << title;
    }
    open();
    ASSERT_TRUE(ws.setting().moveTo(603));
    QSignalSpy resets(&ws.setting(), &TableView::resetDone);
    QSignalSpy removals(&ws.setting(), &TableView::rowRemoved);
    std::reverse(doomed.begin(), doomed.end());
    ASSERT_TRUE(ws.setting().removeRows(doomed));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(ws.setting().text(QStringLiteral("title")), QStringLiteral("S610"));
    EXPECT_EQ(db.column(QStringLiteral("SELECT title FROM setting ORDER BY rowid")), kept);
    QStringList shown;
    for (int row = 0; row < ws.setting().rowCount(); ++row)
        shown << ws.setting().valueAt(row, ws.setting().columnIndex(QStringLiteral("title"))).toString();
    EXPECT_EQ(shown, kept);
}

TEST_F(Views, DateTimesAreIsoTextAndNeverWrittenReadsAsZero) {
    open();
    EXPECT_EQ(ws.book().dateTime(QStringLiteral("createdate")), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    ASSERT_TRUE(ws.book().setValue(QStringLiteral("createdate"), QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5))));
    ASSERT_TRUE(ws.book().post());
    EXPECT_EQ(db.value(QStringLiteral("SELECT createdate FROM book WHERE idx = ?"), {first}).toString(),
              QStringLiteral("2024-05-10 14:30:05"));
}

TEST_F(Views, TooLongTextIsRefusedAndTheRowStaysEditable) {
    db.plot(first, QStringLiteral("P1"));
    open();
    ASSERT_TRUE(ws.plot().setValue(QStringLiteral("plotcode"), QStringLiteral("01234567890")));
    EXPECT_FALSE(ws.plot().post());
    EXPECT_FALSE(ws.plot().lastError().isEmpty());
    EXPECT_EQ(ws.plot().state(), TableView::State::Edit);
    EXPECT_EQ(db.value(QStringLiteral("SELECT plotcode FROM Plot")).toString(), QStringLiteral("P1"));
}

TEST(WorkspaceOpen, MissingColumnOrTableIsRefusedWithTheEngineText) {
    // A column read with the rows, and one read only when looked at (a stored tree).
    const struct {
        const char* script;
        const char* missing;
    } cases[] = {
        {"DROP TABLE Plot; CREATE TABLE Plot (idx INTEGER PRIMARY KEY AUTOINCREMENT, BookID INTEGER, "
         "plotcode TEXT, category TEXT, Title TEXT, Startdes TEXT, enddes TEXT, uplink TEXT, downlink TEXT)",
         "samelink"},
        {"DROP TABLE book; CREATE TABLE book (idx INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, subtitle TEXT, "
         "type TEXT, genre TEXT, author TEXT, theme TEXT, synopsis TEXT, createdate TEXT, revisiondate TEXT, "
         "filelink TEXT, wctarget INTEGER, wccurrent INTEGER, prjstart TEXT, prjend TEXT, treeplot TEXT)",
         "treeplotsection"},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        {
            Fixture db(folder.databasePath());
            ASSERT_TRUE(db.database().execScript(QString::fromLatin1(c.script)))
                << db.database().lastError().toStdString();
        }
        Workspace ws;
        ws.setProgramFolder(folder.path());
        EXPECT_FALSE(ws.open()) << c.missing;
        EXPECT_TRUE(ws.lastError().contains(QLatin1String(c.missing))) << ws.lastError().toStdString();
        EXPECT_FALSE(ws.isOpen());
        // Closed views answer safely whatever is asked of them.
        EXPECT_FALSE(ws.book().append());
        EXPECT_FALSE(ws.book().setValue(QStringLiteral("title"), QStringLiteral("x")));
        EXPECT_EQ(ws.book().rowCount(), 0);
        EXPECT_TRUE(ws.book().eof());
    }
}

namespace {

// A character view with a new row whose insert the database refuses: the moment its book view
// moves, the view has to finish that edit and cannot.
class RefusedInsert : public Views {
protected:
    void SetUp() override {
        db.character(first, QStringLiteral("Ann"));
        db.character(second, QStringLiteral("Bob"));
        db.character(second, QStringLiteral("Cy"));
        open();
        ASSERT_TRUE(db.database().execScript(
            QStringLiteral("CREATE TRIGGER refuse_ghosts BEFORE INSERT ON chars WHEN NEW.nickname = 'Ghost' "
                           "BEGIN SELECT RAISE(ABORT, 'no ghosts'); END;")));
        ASSERT_TRUE(ws.character().append());
        ASSERT_TRUE(ws.character().setValue(QStringLiteral("nickname"), QStringLiteral("Ghost")));
    }
    void allowGhosts() { ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP TRIGGER refuse_ghosts"))); }
};

} // namespace

// The book moving on cannot be refused by its characters: the refused new row is reported and
// dropped, and the view shows the next book's characters, whatever is asked of it afterwards.
// (It used to keep its insert state over an emptied row set; cancel or post then wrote out of
// bounds.)
TEST_F(RefusedInsert, TheMasterMovingReportsTheFailureAndDropsTheRow) {
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    selectBook(QStringLiteral("Second"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("no ghosts")))
        << failures[0][0].toString().toStdString();

    TableView& characters = ws.character();
    EXPECT_EQ(characters.state(), TableView::State::Browse);
    ws.character().cancel();
    EXPECT_TRUE(characters.post());
    EXPECT_EQ(characters.rowCount(), 2);
    EXPECT_EQ(characters.text(QStringLiteral("nickname")), QStringLiteral("Bob"));
    allowGhosts();
    EXPECT_TRUE(characters.post());
    EXPECT_EQ(db.count(QStringLiteral("chars"), QStringLiteral("nickname = 'Ghost'")), 0);
}

// A refresh that would lose the pending row refuses instead: rows and edit stay, and the row
// can still be stored once the database accepts it.
TEST_F(RefusedInsert, RefreshRefusesAndKeepsTheEdit) {
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    TableView& characters = ws.character();
    EXPECT_FALSE(refreshtable(characters));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(characters.state(), TableView::State::Insert);
    EXPECT_EQ(characters.rowCount(), 2);
    EXPECT_EQ(characters.text(QStringLiteral("nickname")), QStringLiteral("Ghost"));
    allowGhosts();
    EXPECT_TRUE(characters.post());
    EXPECT_EQ(db.count(QStringLiteral("chars"), QStringLiteral("nickname = 'Ghost' AND bookID = ?"), {first}), 1);
    EXPECT_TRUE(refreshtable(characters));
    EXPECT_EQ(characters.rowCount(), 2);
}

// The rows are read with the columns looked at across them (a list's, a searched one); a row's
// other columns come by its key when it is shown alone. The columns read with the rows stay as
// read, since the view's lookups are made of them, until the rows are read again; the others
// come from the table as it stands when the row is first shown, and an edit keeps them.
// The stored trees, the largest texts, are not read with the row's other columns: showing a
// book reads them only when one of them is looked at.
TEST_F(Views, ABookShownReadsItsTreesOnlyWhenOneIsLookedAt) {
    db.setTree(first, QStringLiteral("treeplot"), QStringLiteral("P1\r\n"));
    open();
    TableView& book = ws.book();
    ASSERT_EQ(book.text(QStringLiteral("title")), QStringLiteral("First"));
    EXPECT_TRUE(book.text(QStringLiteral("author")).isEmpty());
    Statement update = ws.database().prepare(QStringLiteral(
        "UPDATE book SET treeplot = 'P2\r\n', treeplotsection = 'Ch\r\n', author = 'Ann' WHERE idx = ?"));
    update.bind(1, first);
    ASSERT_TRUE(update.exec());
    EXPECT_TRUE(book.text(QStringLiteral("author")).isEmpty()) << "read with the row";
    EXPECT_EQ(book.text(QStringLiteral("treeplot")), QStringLiteral("P2\r\n"));
    EXPECT_EQ(book.text(QStringLiteral("treeplotsection")), QStringLiteral("Ch\r\n"));
}

TEST_F(Views, ARowReadsItsOtherColumnsWhenFirstShown) {
    const qint64 harbour = db.setting(first, QStringLiteral("Harbour"));
    db.setting(first, QStringLiteral("Mill"));
    open();
    TableView& settings = ws.setting();
    EXPECT_EQ(findFirstRow(settings, QStringLiteral("title"), QStringLiteral("Mill")), 1);
    Statement update =
        ws.database().prepare(QStringLiteral("UPDATE setting SET title = 'Port', des = 'Fog' WHERE rowid = ?"));
    update.bind(1, harbour);
    ASSERT_TRUE(update.exec());
    EXPECT_EQ(settings.text(QStringLiteral("des")), QStringLiteral("Fog"));
    EXPECT_EQ(settings.text(QStringLiteral("title")), QStringLiteral("Harbour"));
    EXPECT_EQ(findFirstRow(settings, QStringLiteral("title"), QStringLiteral("Harbour")), 0);
    ASSERT_TRUE(settings.setValue(QStringLiteral("loctype"), QStringLiteral("Town")));
    ASSERT_TRUE(settings.post());
    EXPECT_EQ(settings.text(QStringLiteral("des")), QStringLiteral("Fog"));
    EXPECT_EQ(db.column(QStringLiteral(
                  "SELECT title || '/' || IFNULL(loctype, '') || '/' || IFNULL(des, '') FROM setting ORDER BY rowid")),
              (QStringList{QStringLiteral("Port/Town/Fog"), QStringLiteral("Mill//")}));
    ASSERT_TRUE(refreshtable(settings));
    EXPECT_EQ(findFirstRow(settings, QStringLiteral("title"), QStringLiteral("Port")), 0);
}

// A row or a column read late that cannot be read is said once, as a failed read of the rows.
TEST_F(Views, AFailedLateReadIsReportedOnce) {
    db.setting(first, QStringLiteral("A"));
    db.setting(first, QStringLiteral("B"));
    open();
    TableView& settings = ws.setting();
    ASSERT_EQ(settings.rowCount(), 2);
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP TABLE setting")));
    EXPECT_TRUE(settings.text(QStringLiteral("des")).isEmpty());
    ASSERT_TRUE(settings.next());
    EXPECT_TRUE(settings.text(QStringLiteral("des")).isEmpty());
    EXPECT_TRUE(settings.valueAt(0, settings.columnIndex(QStringLiteral("loctype"))).isNull());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("setting")))
        << failures[0][0].toString().toStdString();
}

// Rows that cannot be read are reported, not shown as an empty table without a word.
TEST_F(Views, AFailedReadIsReported) {
    open();
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP TABLE setting")));
    EXPECT_EQ(ws.setting().rowCount(), 0);
    EXPECT_EQ(ws.setting().rowCount(), 0);
    ASSERT_EQ(failures.size(), 1) << "reported once, not on every look";
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("setting")))
        << failures[0][0].toString().toStdString();
}

// A table that cannot be read shows no rows, and that empty list is no picture of the table: the
// view says the engine's error once and refuses to add, change or delete a row until its rows
// are read again; then all of them are there and writing works.
TEST_F(Views, ATableThatCannotBeReadRefusesWritesUntilItIsReadAgain) {
    ASSERT_TRUE(db.database().execScript(QStringLiteral("BEGIN")));
    for (int i = 0; i < 200; ++i)
        db.character(first, QStringLiteral("C%1").arg(i));
    ASSERT_TRUE(db.database().execScript(QStringLiteral("COMMIT")));
    const QByteArray intact = inkhaven::testing::readBytes(folder.databasePath());
    db.damageTable(QStringLiteral("chars"));
    QSignalSpy failures(&ws, &Workspace::databaseFailed);
    open();
    selectBook(QStringLiteral("First"));
    TableView& characters = ws.character();
    EXPECT_EQ(characters.rowCount(), 0);
    EXPECT_TRUE(characters.columnValues(QStringLiteral("nickname")).isEmpty());
    ASSERT_EQ(failures.size(), 1) << "the same damage is said once, the pick lists' reads included";
    const QString engineError = failures[0][0].toString();
    EXPECT_FALSE(engineError.isEmpty());
    EXPECT_TRUE(characters.readFailed());

    EXPECT_FALSE(characters.append());
    EXPECT_FALSE(characters.edit());
    EXPECT_FALSE(characters.remove());
    EXPECT_FALSE(characters.setValue(QStringLiteral("nickname"), QStringLiteral("New")));
    ASSERT_EQ(failures.size(), 5);
    EXPECT_TRUE(failures[1][0].toString().contains(engineError)) << failures[1][0].toString().toStdString();
    EXPECT_EQ(characters.state(), TableView::State::Browse);

    inkhaven::testing::writeBytes(folder.databasePath(), intact);
    ASSERT_TRUE(refreshtable(characters));
    EXPECT_EQ(characters.rowCount(), 200);
    EXPECT_FALSE(characters.readFailed());
    ASSERT_TRUE(characters.append());
    ASSERT_TRUE(characters.setValue(QStringLiteral("nickname"), QStringLiteral("New")));
    ASSERT_TRUE(characters.post());
    EXPECT_EQ(db.count(QStringLiteral("chars")), 201);
}
