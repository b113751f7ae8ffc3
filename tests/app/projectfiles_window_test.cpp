// File, "Load Projects" and "Save Projects" through the real window and the test prompter.
#include "store/projectfiles.h"
#include "store/tableview.h"
#include "support/textlines.h"
#include "support/windowfixture.h"
#include "tree/codetree.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace store = inkhaven::store;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::WindowFixture;
using Tone = inkhaven::ui::Prompter::Tone;

namespace {

class ProjectFilesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        alpha = w.fixture().book(QStringLiteral("Alpha"));
        beta = w.fixture().book(QStringLiteral("Beta"));
        w.fixture().setTree(alpha, QStringLiteral("treeplotsection"), inkhaven::testing::lines({"Ch 1"}));
        ASSERT_TRUE(w.start());
    }

    void trigger(const char* action) { w.find<QAction>(QString::fromLatin1(action))->trigger(); }
    QString shownTitle() { return w.find<QLineEdit>(QStringLiteral("bookTitle"))->text(); }
    // Through a connection of its own: a loaded file replaces the working database's file.
    QString storedTitle(qint64 idx) {
        inkhaven::testing::Fixture now(w.folder().databasePath());
        return now.value(QStringLiteral("SELECT title FROM book WHERE idx = ?"), {idx}).toString();
    }
    QByteArray workingBytes() {
        QFile file(w.folder().databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Makes Beta the current book as the Book page's list does, and shows another page.
    void moveAwayFromFirstBook() {
        ASSERT_TRUE(w.workspace().book().last());
        ASSERT_TRUE(w.workspace().selectBook());
        w.showPage(QStringLiteral("TabSheet37"));
    }
    void expectFirstBookOnBookPage() {
        EXPECT_EQ(w.window().currentPage()->objectName(), QStringLiteral("TabSheet1"));
        EXPECT_EQ(w.workspace().currentBookKey(), alpha);
        EXPECT_EQ(shownTitle(), QStringLiteral("Alpha"));
        EXPECT_TRUE(w.workspace().treeShowsCurrentBook(store::Workspace::BookTree::Chapters));
        EXPECT_EQ(w.workspace().chapterTree().text(), inkhaven::testing::lines({"Ch 1"}));
        auto* tabs = w.find<QTabWidget>(QStringLiteral("ChapterSceneTabs"));
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(w.find<QWidget>(QStringLiteral("SceneSheet")))));
    }

    WindowFixture w;
    TempProgramFolder elsewhere{TempProgramFolder::Database::None};
    qint64 alpha = 0;
    qint64 beta = 0;
};

} // namespace

// Cancel in the question or in the file dialog: nothing is loaded, the current book stays.
TEST_F(ProjectFilesWindow, LoadCancelledChangesNothing) {
    moveAwayFromFirstBook();
    const QByteArray before = workingBytes();

    w.prompter().confirmAnswers = {false};
    w.prompter().openFileNames = {w.folder().databasePath()};
    trigger("Loadbook1");
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Confirm);
    EXPECT_EQ(w.prompter().said[0].tone, Tone::Information);
    EXPECT_EQ(w.prompter().said[0].text, store::loadProjectsQuestion());
    EXPECT_EQ(w.prompter().openFileNames.size(), 1u) << "no file dialog after Cancel";

    w.prompter().clear();
    w.prompter().openFileNames.clear();
    w.prompter().confirmAnswers = {true};
    w.prompter().openFileNames = {QString()}; // the dialog is cancelled
    trigger("Loadbook1");
    EXPECT_EQ(w.prompter().said.size(), 1u) << "only the question: " << w.prompter().lastText().toStdString();
    EXPECT_EQ(w.prompter().fileFilters, QStringList{QStringLiteral("Inkhaven projects (*.mdb)")});

    EXPECT_EQ(w.workspace().currentBookKey(), beta);
    EXPECT_EQ(w.window().currentPage()->objectName(), QStringLiteral("TabSheet37"));
    EXPECT_EQ(workingBytes(), before);
}

// Saving and loading the file back brings back what was saved; both show the first book on the
// Book page, whichever book and page were current.
TEST_F(ProjectFilesWindow, LoadingASavedFileBringsBackItsState) {
    const QString saved = elsewhere.file(QStringLiteral("projects.mdb"));
    moveAwayFromFirstBook();
    w.prompter().saveFileNames = {saved};
    trigger("Savebook1");
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].tone, Tone::Information);
    EXPECT_EQ(w.prompter().lastText(), store::projectsSavedText(saved));
    expectFirstBookOnBookPage();
    EXPECT_TRUE(QFile::exists(saved));

    // Rename the first book through the page, then load the saved file over it.
    auto* title = w.find<QLineEdit>(QStringLiteral("bookTitle"));
    w.enter(title);
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Changed"));
    w.pressF4();
    ASSERT_EQ(storedTitle(alpha), QStringLiteral("Changed"));
    moveAwayFromFirstBook();

    w.prompter().clear();
    w.prompter().confirmAnswers = {true};
    w.prompter().openFileNames = {saved};
    trigger("Loadbook1");
    ASSERT_EQ(w.prompter().said.size(), 2u) << w.prompter().lastText().toStdString();
    EXPECT_EQ(w.prompter().said[1].kind, TestPrompter::Kind::Information);
    EXPECT_EQ(w.prompter().said[1].tone, Tone::Information);
    EXPECT_EQ(w.prompter().lastText(), store::projectsLoadedText(saved));
    EXPECT_EQ(storedTitle(alpha), QStringLiteral("Alpha"));
    expectFirstBookOnBookPage();
    // The Characters page, built only now, shows the loaded book's first rows too.
    w.showPage(QStringLiteral("TabSheet2"));
    EXPECT_EQ(w.workspace().currentBookKey(), alpha);
}

// A file of another version is refused in red before anything is closed.
TEST_F(ProjectFilesWindow, LoadRefusesAnOlderVersion) {
    const QString old = elsewhere.file(QStringLiteral("old.mdb"));
    w.prompter().saveFileNames = {old};
    trigger("Savebook1");
    {
        inkhaven::testing::Fixture file(old);
        ASSERT_TRUE(file.database().execScript(
            QStringLiteral("UPDATE config SET version = 'BETA' WHERE itemcode = 'version'")));
    }
    moveAwayFromFirstBook();
    const QByteArray before = workingBytes();

    w.prompter().clear();
    w.prompter().confirmAnswers = {true};
    w.prompter().openFileNames = {old};
    trigger("Loadbook1");
    ASSERT_EQ(w.prompter().said.size(), 2u);
    EXPECT_EQ(w.prompter().said[1].tone, Tone::Refusal);
    EXPECT_EQ(w.prompter().lastText(), store::wrongVersionText());
    EXPECT_EQ(w.workspace().currentBookKey(), beta);
    EXPECT_EQ(w.window().currentPage()->objectName(), QStringLiteral("TabSheet37"));
    EXPECT_EQ(workingBytes(), before);
}

// A file that passes the version check but lacks a table fails when the views open. That failure
// is said through the window's one place for database errors and is also part of the command's
// own message: the author sees it once, in the command's message, and the previous projects
// come back.
TEST_F(ProjectFilesWindow, AFailedOpenOfTheLoadedFileIsSaidOnce) {
    const QString broken = elsewhere.file(QStringLiteral("broken.mdb"));
    w.prompter().saveFileNames = {broken};
    trigger("Savebook1");
    {
        inkhaven::testing::Fixture file(broken);
        ASSERT_TRUE(file.database().execScript(QStringLiteral("DROP TABLE Ideas")));
    }

    w.prompter().clear();
    w.prompter().confirmAnswers = {true};
    w.prompter().openFileNames = {broken};
    trigger("Loadbook1");
    ASSERT_EQ(w.prompter().said.size(), 2u) << w.prompter().lastText().toStdString();
    const TestPrompter::Said& said = w.prompter().said[1];
    EXPECT_EQ(said.kind, TestPrompter::Kind::Message);
    EXPECT_EQ(said.icon, inkhaven::ui::Prompter::Icon::Error);
    EXPECT_TRUE(said.text.startsWith(broken + QStringLiteral(" cannot be used as projects:")))
        << said.text.toStdString();
    EXPECT_TRUE(said.text.contains(QStringLiteral("Ideas"))) << said.text.toStdString();
    EXPECT_TRUE(said.text.endsWith(QStringLiteral("The previous projects were restored.")));
    EXPECT_TRUE(w.workspace().isOpen());
    EXPECT_EQ(storedTitle(alpha), QStringLiteral("Alpha"));
}
