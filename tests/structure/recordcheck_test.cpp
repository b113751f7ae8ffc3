// The code check of chapters and scenes answers from the view's index what a walk over the rows
// answered: exact codes, the row left out by its key, the pending edit counted.
#include "structure/recordcheck.h"

#include "store/tableview.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace inkhaven;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {

// Whether a row other than the one with exceptKey shows the code, by a walk over the rows.
bool walkedInUse(const store::TableView& view, const QString& code, qint64 exceptKey) {
    const int c = view.columnIndex(QStringLiteral("no"));
    if (code.isEmpty())
        return false;
    for (int row = 0; row < view.rowCount(); ++row)
        if (view.rowKeyAt(row) != exceptKey && view.valueAt(row, c).toString() == code)
            return true;
    return false;
}

} // namespace

// Codes that repeat, differ only in case or a trailing blank, or are missing; every code asked
// with no row left out and with each row left out in turn, as read, while a row is edited and
// while a new one is entered.
TEST(CodeInUse, AnswersAsAWalkOverTheRows) {
    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    const qint64 book = db.book(QStringLiteral("Book"));
    db.scene(db.book(QStringLiteral("Other")), QStringLiteral("Z"));
    for (const char* code : std::initializer_list<const char*>{"A", "b", "A", "C ", nullptr, "C"})
        code ? db.scene(book, QString::fromLatin1(code))
             : db.insert(QStringLiteral("sectionx"), {{QStringLiteral("BookID"), book}});
    db.commit();
    store::Workspace ws;
    ws.setProgramFolder(folder.path());
    ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
    ws.setSectionFilter(book);
    store::TableView& scenes = ws.sectionall();

    const QStringList asked{QStringLiteral("A"), QStringLiteral("a"),  QStringLiteral("b"), QStringLiteral("B"),
                            QStringLiteral("C"), QStringLiteral("C "), QStringLiteral("Z"), QString()};
    const auto expectAgreement = [&](const char* step) {
        std::vector<qint64> leftOut{0, -1};
        for (int row = 0; row < scenes.rowCount(); ++row)
            leftOut.push_back(scenes.rowKeyAt(row));
        for (const QString& code : asked)
            for (qint64 key : leftOut) {
                SCOPED_TRACE(std::string(step) + ", code '" + code.toStdString() + "', key " + std::to_string(key));
                EXPECT_EQ(structure::codeInUse(scenes, code, key), walkedInUse(scenes, code, key));
            }
    };
    expectAgreement("as read");
    EXPECT_TRUE(structure::codeInUse(scenes, QStringLiteral("A"), scenes.rowKeyAt(0))) << "the second A";
    EXPECT_FALSE(structure::codeInUse(scenes, QStringLiteral("C"), scenes.rowKeyAt(5)));

    ASSERT_TRUE(scenes.moveTo(0));
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("C")));
    expectAgreement("the first A edited to C");
    scenes.cancel();
    ASSERT_TRUE(scenes.append());
    ASSERT_TRUE(scenes.setValue(QStringLiteral("no"), QStringLiteral("b")));
    expectAgreement("a new row entered as b");
}
