// The main window as a place to live in: its size and splitters remembered, a missing working
// database offered afresh, the notification-area icon, and the message boxes as a screen reader
// hears them.
#include "app/messagedialog.h"
#include "app/widgetprompter.h"
#include "app/windowsettings.h"
#include "support/windowfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace app = inkhaven::app;
namespace ui = inkhaven::ui;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::WindowFixture;

namespace {

QString accessibleText(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(which) : QStringLiteral("<no interface>");
}

} // namespace

// Size, splitter positions and the page shown come back after a restart, from a file in the
// program folder (here the test's temporary one), never from the user's own settings.
TEST(WindowSettings, GeometrySplittersAndPageComeBackAfterARestart) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("Saga"));
    ASSERT_TRUE(w.start());
    w.window().resize(900, 610);
    w.showPage(QStringLiteral("TabSheet10"));
    auto* splitter = w.find<QSplitter>(QStringLiteral("PlotSplitter"));
    splitter->setSizes({123, 700});
    const QList<int> sizes = splitter->sizes();

    ASSERT_TRUE(w.restart());
    EXPECT_TRUE(QFileInfo::exists(w.folder().file(app::WindowSettings::fileName())));
    EXPECT_EQ(w.window().size(), QSize(900, 610));
    ASSERT_EQ(w.window().currentPage()->caption(), QStringLiteral("Plot"));
    EXPECT_EQ(w.find<QSplitter>(QStringLiteral("PlotSplitter"))->sizes(), sizes);
    EXPECT_TRUE(w.prompter().said.empty());
}

// A session that changed nothing of the window leaves its file as it was: it is not written
// again (and synced to the disk) at every end.
TEST(WindowSettings, ASessionThatChangedNothingDoesNotWriteTheFile) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet10"));
    ASSERT_TRUE(w.restart());
    const QString path = w.folder().file(app::WindowSettings::fileName());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("; a line the program would not write\n");
    }
    ASSERT_TRUE(w.restart());
    ASSERT_EQ(w.window().currentPage()->caption(), QStringLiteral("Plot"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("a line the program would not write"));
}

// The first start opens at a size that uses the screen; the smallest window fits a 1280×800
// screen at 1.5× scaling with a title bar and a panel (about 60 pixels) to spare.
TEST(WindowSettings, FirstStartUsesTheScreenAndTheMinimumFitsASmallScaledScreen) {
    const QSize minimum(640, 440);
    struct Case {
        QSize available;
        QSize expected;
    };
    const Case cases[] = {
        {{1920, 1050}, {1600, 945}}, // a big screen: room left around the window
        {{1280, 770}, {1088, 693}},  // a laptop: most of it
        {{853, 503}, {725, 452}},    // 1280×800 at 1.5×
        {{640, 400}, {640, 440}},    // smaller than the minimum: the minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::firstStartSize(c.available, minimum), c.expected) << c.available.width();

    WindowFixture w;
    ASSERT_TRUE(w.start());
    const QSize smallest = w.window().minimumSize();
    EXPECT_LE(smallest.width(), 1280 * 2 / 3);
    EXPECT_LE(smallest.height() + 60, 800 * 2 / 3);
    EXPECT_GT(w.window().width(), smallest.width()) << "not opened at its minimum";
    // Every page fits the smallest window: what does not fit scrolls instead of being cut off.
    w.window().resize(smallest);
    w.window().buildAllPages();
    EXPECT_EQ(w.window().size(), smallest);
}

// A working database that does not exist is offered afresh after the error; declining keeps the
// closed views, accepting makes an empty database in its place and starts on it.
TEST(FirstContact, MissingDatabaseIsOfferedAfresh) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        WindowFixture w(TempProgramFolder::Database::None);
        w.prompter().confirmAnswers = {accept};
        EXPECT_EQ(w.start(), accept);
        ASSERT_EQ(w.prompter().said.size(), 2u);
        EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Message);
        EXPECT_EQ(w.prompter().said[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(w.prompter().said[1].kind, TestPrompter::Kind::Confirm);
        EXPECT_TRUE(w.prompter().said[1].text.contains(w.folder().databasePath()));
        EXPECT_EQ(QFileInfo::exists(w.folder().databasePath()), accept);
        EXPECT_EQ(w.workspace().isOpen(), accept);
        if (accept) {
            // The new database is a working one: a book can be made on it.
            w.click(QStringLiteral("bookCreateNew"));
            w.click(QStringLiteral("bookSave"));
            EXPECT_EQ(w.fixture().count(QStringLiteral("book")), 1);
        }
    }
}

// A damaged file, or one with another key, may still hold the author's books: never offered.
TEST(FirstContact, AnExistingFileIsNeverReplaced) {
    WindowFixture w(TempProgramFolder::Database::None);
    QFile file(w.folder().databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    EXPECT_FALSE(w.start());
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Message);
    EXPECT_EQ(QFileInfo(w.folder().databasePath()).size(), 8192);
}

TEST(Tray, AClickOnTheIconBringsTheWindowBack) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
        w.window().hide();
        Q_EMIT w.window().trayIcon()->activated(reason);
        EXPECT_TRUE(w.window().isVisible()) << reason;
    }
}

// A screen reader names the box by its caption and reads its message as its text; a question
// about a record names the record too.
TEST(MessageBoxes, AScreenReaderHearsTheCaptionAndTheMessage) {
    app::MessageDialog info(app::MessageDialog::Kind::Information);
    info.setMessage(ui::Prompter::Tone::Refusal, QStringLiteral("Code already in use! Please try another code!"));
    auto* label = info.findChild<QLabel*>(QStringLiteral("messageLabel"));
    EXPECT_EQ(accessibleText(&info, QAccessible::Name), QStringLiteral("Information"));
    EXPECT_EQ(accessibleText(&info, QAccessible::Description),
              QStringLiteral("Code already in use! Please try another code!"));
    EXPECT_EQ(accessibleText(label, QAccessible::Name),
              QStringLiteral("Code already in use! Please try another code!"));

    app::MessageDialog confirm(app::MessageDialog::Kind::Confirmation);
    confirm.setMessage(ui::Prompter::Tone::Information, QStringLiteral("Delete this character?"),
                       QStringLiteral("Ann"));
    EXPECT_EQ(confirm.messageText(), QStringLiteral("Delete this character?")) << "the box shows the program's text";
    EXPECT_EQ(accessibleText(&confirm, QAccessible::Name), QStringLiteral("Confirmation"));
    EXPECT_EQ(accessibleText(&confirm, QAccessible::Description), QStringLiteral("Delete this character?\nAnn"));

    // The plain message box: its caption, its text, and wide enough for a long caption.
    app::WidgetPrompter prompter;
    const QString caption = QStringLiteral("Inkhaven (BETA version 1.0)");
    QString name, description;
    int width = 0, captionWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        name = accessibleText(box, QAccessible::Name);
        description = accessibleText(box, QAccessible::Description);
        width = box->width();
        captionWidth = box->fontMetrics().horizontalAdvance(caption);
        box->accept();
    });
    prompter.message(caption, QStringLiteral("Not found!"), ui::Prompter::Icon::None);
    EXPECT_EQ(name, caption);
    EXPECT_EQ(description, QStringLiteral("Not found!"));
    EXPECT_GT(width, captionWidth + 60);
}

// Deleting a character asks the program's question and names the character to a screen reader.
TEST(MessageBoxes, TheDeleteQuestionNamesTheRecord) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().character(book, QStringLiteral("Ann"));
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet2"));
    w.prompter().confirmAnswers = {false};
    w.click(QStringLiteral("CharacterDelete"));
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_EQ(w.prompter().said.back().text, QStringLiteral("Delete this character?"));
    EXPECT_EQ(w.prompter().said.back().subject, QStringLiteral("Ann"));
    EXPECT_EQ(w.fixture().count(QStringLiteral("chars")), 1);
}

// What a screen reader hears of the pages: drop-downs by their caption, a label that shows a
// value with that value, a tree node as chapter or scene, the cast column by its title, and only
// the tabs that show.
TEST(ScreenReader, ControlsAreReadByCaptionValueAndLevel) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"), {{QStringLiteral("type"), QStringLiteral("Novel")}});
    w.fixture().chapter(book, QStringLiteral("C1"));
    w.fixture().scene(book, QStringLiteral("S1"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("C1\r\n\tS1\r\n"));
    ASSERT_TRUE(w.start());

    auto* type = w.find<QWidget>(QStringLiteral("ComboBox1"));
    EXPECT_EQ(accessibleText(type, QAccessible::Name), QStringLiteral("Type"));
    EXPECT_EQ(accessibleText(type, QAccessible::Value), QStringLiteral("Novel"));

    w.showPage(QStringLiteral("TabSheet37"));
    EXPECT_EQ(accessibleText(w.find<QLabel>(QStringLiteral("DBText10")), QAccessible::Name),
              QStringLiteral("Book: Saga"));
    EXPECT_EQ(accessibleText(w.find<QLabel>(QStringLiteral("Label59")), QAccessible::Name),
              QStringLiteral("Chapter link: No Link"));

    auto* tree = w.find<QAbstractItemView>(QStringLiteral("TreeView2"));
    const QModelIndex chapter = tree->model()->index(0, 0);
    const QModelIndex scene = tree->model()->index(0, 0, chapter);
    EXPECT_EQ(chapter.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Chapter"));
    EXPECT_EQ(scene.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Scene"));

    // The scene sub-page is hidden until a scene is chosen: the tab list holds the chapter's only.
    auto* tabs = w.find<QTabWidget>(QStringLiteral("ChapterSceneTabs"));
    ASSERT_FALSE(tabs->isTabVisible(tabs->indexOf(w.find<QWidget>(QStringLiteral("SceneSheet")))));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QStringList announced;
    for (int i = 0; i < bar->childCount(); ++i)
        announced << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(announced, QStringList{tabs->tabText(tabs->indexOf(w.find<QWidget>(QStringLiteral("ChapterSheet"))))});

    auto* cast = w.find<QAbstractItemView>(QStringLiteral("DBGrid1"));
    tree->setCurrentIndex(scene);
    ASSERT_NE(cast->model(), nullptr);
    EXPECT_EQ(cast->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Character"));
}
