#include "store/indexes.h"
#include "store/schema.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include "filesizelimit.h"

#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::FileSizeLimit;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {

QStringList indexNames(Fixture& db) {
    return db.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' "
                                    "ORDER BY name"));
}

QStringList expectedIndexNames() {
    QStringList names;
    for (const IndexDef& index : schemaIndexes())
        names << index.name;
    names.sort();
    return names;
}

// The row a plain walk over the view finds: the first whose text is the code, the edit of the
// row in editing counted. What every indexed lookup must answer.
int walkedRow(const TableView& view, const QString& column, const QString& code) {
    const int c = view.columnIndex(column);
    if (code.isEmpty())
        return -1;
    for (int row = 0; row < view.rowCount(); ++row)
        if (view.valueAt(row, c).toString() == code)
            return row;
    return -1;
}

// Scenes of one book whose codes repeat, differ only in case or a trailing blank, or are missing.
class Lookups : public ::testing::Test {
protected:
    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    Workspace ws;
    qint64 book = db.book(QStringLiteral("Book"));
    qint64 other = db.book(QStringLiteral("Other"));
    const QStringList codes{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("C "),
                            QStringLiteral("B"), QString(),           QStringLiteral("C"), QStringLiteral("D")};
    const QStringList asked{QStringLiteral("A"), QStringLiteral("B"),  QStringLiteral("b"),
                            QStringLiteral("C"), QStringLiteral("C "), QStringLiteral("D"),
                            QStringLiteral("a"), QStringLiteral("Z"),  QString()};

    void SetUp() override {
        db.scene(other, QStringLiteral("A"));
        for (const QString& code : codes)
            code.isNull() ? db.insert(QStringLiteral("sectionx"), {{QStringLiteral("BookID"), book}})
                          : db.scene(book, code);
        db.commit();
        ws.setProgramFolder(folder.path());
        ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
        ws.setSectionFilter(book);
    }

    // Every asked code: the view's lookup against the walk, and each stored code's row against
    // the database's answer with and without its index.
    void expectLookupsAgree(const char* step) {
        TableView& scenes = ws.sectionall();
        for (const QString& code : asked) {
            SCOPED_TRACE(std::string(step) + ", code '" + code.toStdString() + "'");
            const int walked = walkedRow(scenes, QStringLiteral("no"), code);
            EXPECT_EQ(findFirstRow(scenes, QStringLiteral("no"), code), walked);
            if (walked >= 0) {
                EXPECT_EQ(findRowByKey(scenes, scenes.rowKeyAt(walked)), walked);
            }
            if (scenes.isEditing())
                continue;
            const QString sql = QStringLiteral("SELECT min(rowid) FROM sectionx %1 WHERE BookID = ? AND no = ?");
            const QVariant indexed = db.value(sql.arg(QString()), {book, code});
            EXPECT_EQ(indexed, db.value(sql.arg(QStringLiteral("NOT INDEXED")), {book, code}));
            EXPECT_EQ(indexed.isNull() ? -1 : findRowByKey(scenes, indexed.toLongLong()), walked);
        }
    }
};

} // namespace

// The first of two equal codes, exact case and blanks, no row for an empty or missing code; and
// the lookups stay right while rows are added, changed, edited and removed.
TEST_F(Lookups, FindTheFirstRowAsAWalkDoes) {
    TableView& scenes = ws.sectionall();
    expectLookupsAgree("as read");
    EXPECT_EQ(findFirstRow(scenes, QStringLiteral("no"), QStringLiteral("A")), 0);
    EXPECT_EQ(findFirstRow(scenes, QStringLiteral("no"), QStringLiteral("C")), 6);

    ASSERT_TRUE(scenes.moveTo(4));
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("A")));
    expectLookupsAgree("a later row edited to an earlier code");
    ASSERT_TRUE(scenes.moveTo(0));
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("Z")));
    expectLookupsAgree("the first of two equal codes edited away");
    ASSERT_TRUE(scenes.post());
    expectLookupsAgree("that edit stored");

    ASSERT_TRUE(scenes.moveTo(2));
    ASSERT_TRUE(scenes.remove());
    expectLookupsAgree("a row in the middle removed");
    ASSERT_TRUE(scenes.append());
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("b")));
    expectLookupsAgree("a new row being entered");
    ASSERT_TRUE(scenes.post());
    expectLookupsAgree("the new row stored");
    ASSERT_TRUE(scenes.append());
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("D")));
    scenes.cancel();
    expectLookupsAgree("a new row given up");
    ASSERT_TRUE(scenes.moveTo(0));
    ASSERT_TRUE(scenes.remove());
    expectLookupsAgree("the first row removed");
    ASSERT_TRUE(scenes.removeRows({4, 1}));
    expectLookupsAgree("rows removed in one step");
    ASSERT_TRUE(scenes.removeKeys({scenes.rowKeyAt(scenes.rowCount() - 1), scenes.rowKeyAt(1)}));
    expectLookupsAgree("rows removed by key");

    ASSERT_TRUE(searchtable(QStringLiteral("b"), QStringLiteral("no"), scenes));
    EXPECT_EQ(scenes.currentRow(), walkedRow(scenes, QStringLiteral("no"), QStringLiteral("b")));
    EXPECT_FALSE(searchtable(QStringLiteral("c"), QStringLiteral("no"), scenes));
    EXPECT_TRUE(scenes.eof());
}

TEST(Indexes, InitMakesThemAll) {
    TempProgramFolder folder;
    Fixture db(folder.databasePath());
    EXPECT_EQ(indexNames(db), expectedIndexNames());
}

// A database made before the program kept indexes gets them when it is opened, and one that
// cannot be written opens without them, unchanged.
TEST(Indexes, AnOldDatabaseGetsThemWhenOpenedUnlessItCannotBeWritten) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "cannot be written");
        TempProgramFolder folder;
        qint64 book = 0;
        {
            Fixture db(folder.databasePath());
            book = db.book(QStringLiteral("Book"));
            db.character(book, QStringLiteral("Ann"));
            for (const IndexDef& index : schemaIndexes())
                ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP INDEX [%1]").arg(index.name)));
            // Dropped indexes leave free pages behind that new ones would take without growing the file.
            ASSERT_TRUE(db.database().execScript(QStringLiteral("VACUUM")));
            ASSERT_TRUE(indexNames(db).isEmpty());
        }
        const qint64 size = QFileInfo(folder.databasePath()).size();

        Workspace ws;
        ws.setProgramFolder(folder.path());
        {
            std::optional<FileSizeLimit> full;
            if (!writable)
                full.emplace(rlim_t(size));
            ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
        }
        EXPECT_EQ(ws.character().text(QStringLiteral("nickname")), QStringLiteral("Ann"));
        ws.close();

        Fixture db(folder.databasePath());
        EXPECT_EQ(indexNames(db), writable ? expectedIndexNames() : QStringList());
        // Pages are encrypted afresh when written back, so the file is compared by what it holds.
        EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db.column(QStringLiteral("SELECT nickname FROM chars WHERE bookID = ?"), {book}),
                  QStringList{QStringLiteral("Ann")});
    }
}
