// A chapter or scene record and the chapter tree that shows it: stored together or not at all.
#include "structure/recordsave.h"

#include "store/tableview.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "tree/codetree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace inkhaven;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

// With the book row refusing the tree, the record is not left behind without its node (its code
// would be in use for ever), the node is undone and the failure said once; the same save then
// succeeds whole.
TEST(RecordSave, ARecordIsStoredWithItsNodeOrNotAtAll) {
    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    const qint64 book = db.book(QStringLiteral("Saga"));
    db.commit();
    store::Workspace ws;
    ws.setProgramFolder(folder.path());
    ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
    ASSERT_TRUE(ws.selectBook());
    store::TableView& chapters = ws.chapterx();
    tree::CodeTree& tree = ws.chapterTree();
    tree::CodeNode* node = nullptr;
    const auto save = [&](const QString& code) {
        return structure::saveRecordWithTree(
            ws, chapters,
            [&] { return chapters.append() && chapters.setValue(QStringLiteral("no"), code) && chapters.post(); },
            {[&] { node = tree.append(tree.root(), code); }, [&] { tree.remove(node); }});
    };

    ASSERT_TRUE(db.database().execScript(QStringLiteral("CREATE TRIGGER refuse_tree BEFORE UPDATE OF treeplotsection "
                                                        "ON book BEGIN SELECT RAISE(ABORT, 'no room'); END")));
    QSignalSpy failures(&ws, &store::Workspace::databaseFailed);
    EXPECT_FALSE(save(QStringLiteral("Ch 1")));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("no room")));
    EXPECT_EQ(db.count(QStringLiteral("chapter")), 0);
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(chapters.rowCount(), 0) << "the view no longer shows the rolled back row";
    EXPECT_EQ(ws.book().state(), store::TableView::State::Browse);

    ASSERT_TRUE(db.database().execScript(QStringLiteral("DROP TRIGGER refuse_tree")));
    EXPECT_TRUE(save(QStringLiteral("Ch 1")));
    EXPECT_EQ(db.count(QStringLiteral("chapter"), QStringLiteral("no = 'Ch 1' AND bookID = ?"), {book}), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT treeplotsection FROM book")).toString(), QStringLiteral("Ch 1\r\n"));
    EXPECT_EQ(failures.size(), 1);
}
