// The word-count buttons of the book, the chapter and the scene, pressed in the real window.
#include "structurewindow.h"

#include "store/tableview.h"
#include "store/workspace.h"
#include "support/textlines.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QToolButton>

#include <gtest/gtest.h>

using inkhaven::testing::lines;
using inkhaven::testing::StructureWindow;
using State = inkhaven::store::TableView::State;

namespace {
// Builds the text the current locale shows for a number above a thousand, so the test holds in any
// locale; thousands(2, "000") gives "2", then the locale's group separator, then "000".
QString thousands(int high, const char* low) {
    return QString::number(high) + QLocale().groupSeparator() + QString::fromLatin1(low);
}
} // namespace

// A book without a link sums its chapters' stored counts (a null adds nothing) and waits in
// editing for Save; nothing is stored before.
TEST(CountButtons, TheBookButtonSumsTheChapters) {
    StructureWindow w;
    // The book row starts with a stored count of 5, so the later query can tell whether the
    // button's sum has been written yet.
    const qint64 book = w.fixture().book(QStringLiteral("Saga"), {{"wccurrent", 5}});
    w.fixture().chapter(book, QStringLiteral("Ch 1"), {{"wc", 1200}});
    w.fixture().chapter(book, QStringLiteral("Ch 2"), {{"wc", 800}});
    // A chapter whose count is null; the expected sum of 1200 + 800 = 2000 shows it adds nothing.
    w.fixture().chapter(book, QStringLiteral("Ch 3"), {{"wc", QVariant()}});
    ASSERT_TRUE(w.start());

    // The button only fills the editor and puts the book into editing: Save is enabled and Create
    // New is disabled until the record is saved.
    w.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(w.find<QLineEdit>(QStringLiteral("currentnum"))->text(), thousands(2, "000"));
    EXPECT_EQ(w.workspace().book().state(), State::Edit);
    EXPECT_TRUE(w.find<QAction>(QStringLiteral("bookSave"))->isEnabled());
    EXPECT_FALSE(w.find<QAction>(QStringLiteral("bookCreateNew"))->isEnabled());
    // The database still holds 5 here; only the F4 save below writes the 2000.
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT wccurrent FROM book")).toLongLong(), 5);
    w.pressF4();
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT wccurrent FROM book")).toLongLong(), 2000);
    // No prompt may appear; on failure the last text the prompter showed is printed.
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
}

// A chapter without a link sums the scenes below its node.
TEST(CountButtons, TheChapterButtonSumsItsScenes) {
    StructureWindow w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().scene(book, QStringLiteral("Sc 1"), {{"wc", 300}});
    w.fixture().scene(book, QStringLiteral("Sc 2"), {{"wc", 450}});
    // "Elsewhere" is a top-level node in the tree below, not a child of "Ch 1", so its 9000 must
    // stay out of the sum 300 + 450 = 750.
    w.fixture().scene(book, QStringLiteral("Elsewhere"), {{"wc", 9000}});
    // A leading TAB in a tree line puts that node one level below the line above it.
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1", "\tSc 2", "Elsewhere"}));
    w.startOn(book);
    w.clickNode({"Ch 1"});

    w.click(QStringLiteral("SpeedButton3"));
    EXPECT_EQ(w.control<QSpinBox>("wcedit")->value(), 750);
    EXPECT_EQ(w.workspace().chapterx().state(), State::Edit);
    EXPECT_TRUE(w.enabled("ToolButton39"));
    // After the button the keyboard focus is back on the tree.
    EXPECT_TRUE(w.tree().hasFocus());
}

// A scene counts its linked text file; without a link the button does nothing at all.
TEST(CountButtons, TheSceneButtonCountsItsLinkedFile) {
    StructureWindow w;
    const QString text = w.folder().file(QStringLiteral("scene.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Seven words, ended by a CR LF line break; the button must count 7 and ignore the stored
        // count of 1.
        file.write("It was a dark and stormy night.\r\n");
    }
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().chapter(book, QStringLiteral("Ch 1"));
    w.fixture().scene(book, QStringLiteral("Sc 1"), {{"filelink", text}, {"wc", 1}});
    // "Sc 2" has no file link, so its button leaves the stored 2, the Browse state and the
    // disabled Save as they were.
    w.fixture().scene(book, QStringLiteral("Sc 2"), {{"wc", 2}});
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), lines({"Ch 1", "\tSc 1", "\tSc 2"}));
    w.startOn(book);

    w.clickNode({"Ch 1", "Sc 2"});
    w.click(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(w.control<QSpinBox>("wcedit2")->value(), 2);
    EXPECT_EQ(w.workspace().sectionall().state(), State::Browse);
    EXPECT_FALSE(w.enabled("ToolButton45"));

    w.clickNode({"Ch 1", "Sc 1"});
    w.click(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(w.control<QSpinBox>("wcedit2")->value(), 7);
    EXPECT_EQ(w.workspace().sectionall().state(), State::Edit);
    EXPECT_TRUE(w.enabled("ToolButton45"));
    // F4 stores the counted 7 over the old 1.
    w.pressF4();
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT wc FROM sectionx WHERE no = 'Sc 1'")).toLongLong(), 7);
    EXPECT_TRUE(w.prompter().said.empty()) << w.prompter().lastText().toStdString();
}
