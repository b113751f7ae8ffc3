#include "wordcount/rollup.h"

#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"
#include "testfiles.h"
#include "tree/codetree.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven;
using Action = wordcount::CountBoxResult::Action;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {

// A book without a link whose chapters count 1200, 800 and null; Ch2's scenes count 300 and 450;
// Ch1 holds a scene with a scene dropped onto it. Another book has scenes of the same codes.
class RollupTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            Fixture db(folder_.databasePath());
            book_ = db.book(QStringLiteral("Winter"));
            const qint64 other = db.book(QStringLiteral("Summer"));
            db.chapter(book_, QStringLiteral("Ch1"), {{QStringLiteral("wc"), 1200}});
            db.chapter(book_, QStringLiteral("Ch2"), {{QStringLiteral("wc"), 800}});
            db.chapter(book_, QStringLiteral("Ch3"));
            db.chapter(other, QStringLiteral("Ch1"), {{QStringLiteral("wc"), 5}});
            db.scene(other, QStringLiteral("Sc1"), {{QStringLiteral("wc"), 5}});
            db.scene(book_, QStringLiteral("Sc1"), {{QStringLiteral("wc"), 100}});
            db.scene(book_, QStringLiteral("Sc1.1"), {{QStringLiteral("wc"), 1000}});
            db.scene(book_, QStringLiteral("Sc2"), {{QStringLiteral("wc"), 10}});
            db.scene(book_, QStringLiteral("Sc1"), {{QStringLiteral("wc"), 7}}); // a later row of a used code
            db.scene(book_, QStringLiteral("Sc3"), {{QStringLiteral("wc"), 300}});
            db.scene(book_, QStringLiteral("Sc4"), {{QStringLiteral("wc"), 450}});
            db.scene(book_, QStringLiteral("Sc5"));
        }
        ASSERT_FALSE(tree_
                         .load(QStringLiteral("Ch1\r\n\tSc1\r\n\t\tSc1.1\r\n\tSc2\r\n\tSc1\r\n\tNo such scene\r\n"
                                              "Ch2\r\n\tSc3\r\n\tSc4\r\nCh3\r\n"))
                         .has_value());
        workspace_.setProgramFolder(folder_.path());
        ASSERT_TRUE(workspace_.open()) << workspace_.lastError().toStdString();
        ASSERT_TRUE(workspace_.book().first());
        workspace_.setSectionFilter(book_);
    }
    const tree::CodeNode* chapterNode(int row) const { return tree_.root()->child(row); }
    void setLink(const char* table, const QString& code, const QString& link) {
        Fixture db(folder_.databasePath());
        store::Statement update =
            db.database().prepare(QStringLiteral("UPDATE %1 SET filelink = ? WHERE no = ?").arg(QLatin1String(table)));
        update.bind(1, link);
        update.bind(2, code);
        ASSERT_TRUE(update.exec());
        ASSERT_TRUE(store::refreshtable(workspace_.chapterx()));
        ASSERT_TRUE(store::refreshtable(workspace_.sectionall()));
    }

    TempProgramFolder folder_;
    QTemporaryDir documents_;
    store::Workspace workspace_;
    tree::CodeTree tree_;
    qint64 book_ = 0;
};

void expectCount(const wordcount::CountBoxResult& result, qint32 count) {
    EXPECT_EQ(result.action, Action::SetCount) << result.message.toStdString();
    EXPECT_EQ(result.count, count);
}

// The book's link was never set (null): it sums its chapters like an empty link; a chapter count
// being edited but not saved is left out.
TEST_F(RollupTest, BookSumsTheStoredChapterCounts) {
    expectCount(wordcount::bookCountButton(workspace_), 2000);
    ASSERT_TRUE(workspace_.chapterx().first());
    ASSERT_TRUE(workspace_.chapterx().setValue(QStringLiteral("wc"), 90000));
    expectCount(wordcount::bookCountButton(workspace_), 2000);
    EXPECT_TRUE(workspace_.chapterx().isEditing()) << "the sum must not finish the chapter's edit";
}

// Every scene of the chapter's subtree once: scenes dropped onto a scene too, a code twice in the
// tree once, the book's first scene of a code, unknown codes nothing.
TEST_F(RollupTest, ChapterSumsEverySceneOfItsSubtreeOnce) {
    struct Case {
        int chapter;
        qint32 sum;
    };
    for (const Case c : {Case{0, 1110}, Case{1, 750}, Case{2, 0}}) {
        SCOPED_TRACE(c.chapter);
        expectCount(wordcount::chaptersumcount(workspace_.database(), book_, chapterNode(c.chapter)), c.sum);
    }
    ASSERT_TRUE(workspace_.chapterx().first());
    expectCount(wordcount::chapterCountButton(workspace_, chapterNode(1)), 750);
    EXPECT_EQ(wordcount::chapterCountButton(workspace_, nullptr).action, Action::Nothing);
}

TEST_F(RollupTest, LinkedDocumentsAreCountedInsteadOfSummed) {
    const QString text = documents_.filePath(QStringLiteral("ch1.txt"));
    wordcount::testing::writeFile(text, "one two three\r\n");
    setLink("chapter", QStringLiteral("Ch1"), text);
    setLink("sectionx", QStringLiteral("Sc1"), documents_.filePath(QStringLiteral("scene.rtf")));

    ASSERT_TRUE(workspace_.chapterx().first());
    const wordcount::CountBoxResult chapter = wordcount::chapterCountButton(workspace_, chapterNode(0));
    expectCount(chapter, 3);
    EXPECT_TRUE(chapter.fromFile);

    // The first scene (Sc1) has an ".rtf" link: refused, and nothing is touched.
    ASSERT_TRUE(workspace_.sectionall().first());
    const wordcount::CountBoxResult rtf = wordcount::sceneCountButton(workspace_);
    EXPECT_EQ(rtf.action, Action::Refusal);
    EXPECT_EQ(rtf.message, wordcount::rtfNotSupportedText());
    EXPECT_FALSE(workspace_.sectionall().isEditing());

    // A scene without a link: its button does nothing at all.
    ASSERT_TRUE(workspace_.sectionall().next());
    EXPECT_EQ(wordcount::sceneCountButton(workspace_).action, Action::Nothing);

    const wordcount::CountBoxResult missing =
        wordcount::linkedFileCount(documents_.filePath(QStringLiteral("gone.txt")), folder_.path());
    EXPECT_EQ(missing.action, Action::Error);
    EXPECT_TRUE(missing.message.contains(documents_.filePath(QStringLiteral("gone.txt"))));
}

} // namespace
