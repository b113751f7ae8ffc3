/*
 * Checks that a TableViewModel over the character view tracks each change the view makes. The
 * QAbstractItemModelTester watches the model's signals throughout, while `shown` reads back what a
 * list would display, so each step checks both the signals and the content.
 */
#include "store/tableviewmodel.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {
// Reads column 0 of each model row, the single nickname column the model is built with below.
QStringList shown(const TableViewModel& model) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.data(model.index(r, 0)).toString();
    return texts;
}
} // namespace

// Lists and grids follow the view by its signals: appends, edits, removals and master moves.
TEST(TableViewModel, FollowsTheViewThroughEveryChange) {
    TempProgramFolder folder;
    Fixture db(folder.databasePath());
    const qint64 first = db.book(QStringLiteral("First"));
    db.book(QStringLiteral("Second"));
    db.character(first, QStringLiteral("Ann"));
    db.commit();
    Workspace ws;
    ws.setProgramFolder(folder.path());
    ASSERT_TRUE(ws.open());
    TableViewModel model(ws.character(), {QStringLiteral("nickname")});
    // Fatal mode stops the test at the first signal sequence that breaks the item model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(shown(model), QStringList{QStringLiteral("Ann")});
    ASSERT_TRUE(ws.character().append());
    ASSERT_TRUE(ws.character().setValue(QStringLiteral("nickname"), QStringLiteral("Bo")));
    EXPECT_EQ(shown(model), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bo")})) << "the edit buffer shows";
    ws.character().cancel();
    EXPECT_EQ(shown(model), QStringList{QStringLiteral("Ann")});
    ASSERT_TRUE(ws.character().append());
    ASSERT_TRUE(ws.character().setValue(QStringLiteral("nickname"), QStringLiteral("Cy")));
    ASSERT_TRUE(ws.character().post());
    ASSERT_TRUE(ws.character().first());
    // first() makes Ann current, so Ann is the row removed and Cy alone remains.
    ASSERT_TRUE(ws.character().remove());
    EXPECT_EQ(shown(model), QStringList{QStringLiteral("Cy")});
    ASSERT_TRUE(searchtable(QStringLiteral("Second"), QStringLiteral("title"), ws.book()));
    // Second has no characters, so the master move leaves the model empty.
    EXPECT_EQ(model.rowCount(), 0);
}
