#include "app/messagedialog.h"
#include "store/viewfunctions.h"
#include "support/windowfixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace app = inkhaven::app;
namespace ui = inkhaven::ui;
namespace store = inkhaven::store;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::WindowFixture;

namespace {

// A page that counts the F4 presses it is given.
class ProbePage : public ui::Page {
public:
    using ui::Page::Page;
    QString caption() const override { return QStringLiteral("Probe"); }
    void pressF4() override { ++presses; }
    int presses = 0;
};

QStringList tabCaptions(app::MainWindow& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

} // namespace

TEST(MainWindow, StartsOnTheWorkingDatabaseWithItsPagesInOrder) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("My Book"));
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.workspace().isOpen());
    EXPECT_EQ(w.window().windowTitle(), QStringLiteral("Inkhaven (BETA version 1.0)"));
    EXPECT_EQ(tabCaptions(w.window()), (QStringList{"Book", "Characters", "Settings", "Plot", "Chapter/Scene",
                                                    "Statistics", "Report", "Ideas"}));
    EXPECT_EQ(w.window().currentPage()->caption(), QStringLiteral("Book"));
    EXPECT_TRUE(w.prompter().said.empty());
    EXPECT_FALSE(w.workspace().pickList(store::PickList::Genre).isEmpty()) << "pick lists are filled";
    QStringList menus;
    for (QAction* a : w.window().menuBar()->actions())
        menus << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(menus, (QStringList{"File", "Options", "Help"}));
}

// Only the Book page is built at start; another page is built when first shown and then shows
// what start-up would have shown it, for the book that is current by then. Record texts pass
// through the scratch area before the Report page exists.
TEST(MainWindow, PagesAreBuiltWhenFirstShown) {
    WindowFixture w;
    const qint64 first = w.fixture().book(QStringLiteral("First"));
    const qint64 second = w.fixture().book(QStringLiteral("Second"));
    w.fixture().character(first, QStringLiteral("Ann"));
    w.fixture().character(second, QStringLiteral("Cid"));
    w.fixture().character(second, QStringLiteral("Dee"));
    ASSERT_TRUE(w.start());
    const QStringList others = {"TabSheet2", "TabSheet30", "TabSheet10", "TabSheet37",
                                "TabSheet6", "TabSheet9",  "TabSheet13"};
    EXPECT_TRUE(w.window().isPageBuilt(QStringLiteral("TabSheet1")));
    for (const QString& name : others)
        EXPECT_FALSE(w.window().isPageBuilt(name)) << name.toStdString();
    EXPECT_EQ(w.window().findChild<QWidget*>(QStringLiteral("CharNickname")), nullptr);

    ASSERT_TRUE(store::searchtable(QStringLiteral("Second"), QStringLiteral("title"), w.workspace().book()));
    w.showPage(QStringLiteral("TabSheet2"));
    EXPECT_TRUE(w.window().isPageBuilt(QStringLiteral("TabSheet2")));
    EXPECT_EQ(w.window().currentPage()->objectName(), QStringLiteral("TabSheet2"));
    auto* nickname = w.window().findChild<QLineEdit*>(QStringLiteral("CharNickname"));
    ASSERT_NE(nickname, nullptr);
    EXPECT_TRUE(nickname->isVisible());
    EXPECT_EQ(nickname->text(), QStringLiteral("Cid"));

    w.click(QStringLiteral("CharacterCopy"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Nick name: Cid\r\n")));
    EXPECT_FALSE(w.window().isPageBuilt(QStringLiteral("TabSheet9")));
    w.showPage(QStringLiteral("TabSheet9"));
    EXPECT_TRUE(w.find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().isEmpty());

    // The Chapter/Scene page built now shows the current book at once.
    w.showPage(QStringLiteral("TabSheet37"));
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("DBText10"))->text(), QStringLiteral("Second"));
}

// A chapter and scene tree that cannot be read is reported at start-up, once the window has
// been drawn, as when every page was built at start; showing the page later does not say it
// again.
TEST(MainWindow, DamagedTreeIsReportedAtStartUpWithoutThePage) {
    WindowFixture w;
    const qint64 book = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n\t\t\tSc 1\r\n"));
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.prompter().said.empty(); }, 500)) << "said before the fallback";
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].tone, ui::Prompter::Tone::Refusal);
    EXPECT_TRUE(w.prompter().said[0].text.contains(QStringLiteral("Invalid level (3) for item \"Sc 1\"")));
    w.showPage(QStringLiteral("TabSheet37"));
    EXPECT_EQ(w.prompter().said.size(), 1u);
}

// Start-up leaves the trees of its book to be read after drawing the window; whatever asks for
// one before that gets that book's tree, even with another book current by then.
TEST(MainWindow, TreesAskedForBeforeTheWindowIsDrawnAreTheStartBooks) {
    WindowFixture w;
    const qint64 saga = w.fixture().book(QStringLiteral("Saga"));
    w.fixture().book(QStringLiteral("Tale"));
    w.fixture().setTree(saga, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    w.fixture().setTree(saga, QStringLiteral("treeplot"), QStringLiteral("P1\r\n"));
    w.fixture().commit();
    ASSERT_TRUE(w.window().startUp());
    store::TableView& books = w.workspace().book();
    ASSERT_EQ(books.text(QStringLiteral("title")), QStringLiteral("Saga"));
    EXPECT_EQ(w.workspace().chapterTree().text(), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    ASSERT_TRUE(books.next());
    using Tree = store::Workspace::BookTree;
    EXPECT_FALSE(w.workspace().treeShowsCurrentBook(Tree::Plot));
    EXPECT_EQ(w.workspace().plotTree().text(), QStringLiteral("P1\r\n"));
    EXPECT_TRUE(w.prompter().said.empty());
}

// A database that cannot be opened: its error in a plain error box, closed views, and nothing
// the author then does crashes or writes. (A missing one is offered afresh; here it is declined.)
TEST(MainWindow, UnopenableDatabaseShowsTheErrorAndLeavesViewsClosed) {
    struct Case {
        const char* name;
        std::function<void(const TempProgramFolder&)> spoil;
    };
    const std::vector<Case> cases = {
        {"missing", [](const TempProgramFolder&) {}},
        {"not a database",
         [](const TempProgramFolder& f) {
             QFile file(f.databasePath());
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray(8192, 'x'));
         }},
        {"another key",
         [](const TempProgramFolder& f) {
             store::Database db;
             db.open(f.databasePath(), QStringLiteral("another"), store::Database::Mode::Create);
             ASSERT_TRUE(db.execScript(QStringLiteral("CREATE TABLE book (idx INTEGER)")));
         }},
    };
    for (const auto& c : cases) {
        WindowFixture w(TempProgramFolder::Database::None);
        c.spoil(w.folder());
        // Only a missing file is offered a new, empty database in its place; declined here.
        if (c.name == std::string("missing"))
            w.prompter().confirmAnswers = {false};
        EXPECT_FALSE(w.start()) << c.name;
        ASSERT_GE(w.prompter().said.size(), 1u) << c.name;
        const auto& said = w.prompter().said.front();
        EXPECT_EQ(said.caption, QStringLiteral("Error")) << c.name;
        EXPECT_EQ(said.icon, ui::Prompter::Icon::Error) << c.name;
        EXPECT_FALSE(said.text.isEmpty()) << c.name;
        EXPECT_FALSE(w.workspace().isOpen()) << c.name;
        for (int i = 0; i < w.find<QTabWidget>(QStringLiteral("PageControl1"))->count(); ++i) {
            w.find<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(i);
            w.pressF4();
        }
        EXPECT_FALSE(w.workspace().book().append()) << c.name;
    }
}

TEST(MainWindow, F4GoesOnlyToTheShowingPage) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    auto* probe = new ProbePage(w.window().pageContext());
    probe->setObjectName(QStringLiteral("probe"));
    w.window().addPage(probe);
    w.pressF4();
    EXPECT_EQ(probe->presses, 0);
    w.showPage(QStringLiteral("probe"));
    w.pressF4();
    EXPECT_EQ(probe->presses, 1);
    // From inside a control of another page's text area, F4 still reaches the window first.
    w.showPage(QStringLiteral("TabSheet9"));
    auto* memo = w.find<QPlainTextEdit>(QStringLiteral("Memo1"));
    w.enter(memo);
    QTest::keyClick(memo, Qt::Key_F4);
    EXPECT_EQ(probe->presses, 1);
}

TEST(MainWindow, HelpContentHandsTheUserGuideToTheDesktop) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    // No guide anywhere: nothing is opened and nothing said.
    w.click(QStringLiteral("Content1"));
    EXPECT_TRUE(w.prompter().openedDocuments.isEmpty());
    EXPECT_TRUE(w.prompter().said.empty()) << "a missing guide is not reported";

    // A portable copy's guide in its program folder.
    const QString guide = w.folder().file(QStringLiteral("help/index.html"));
    ASSERT_TRUE(QDir().mkpath(w.folder().file(QStringLiteral("help"))));
    QFile page(guide);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    w.click(QStringLiteral("Content1"));
    EXPECT_EQ(w.prompter().openedDocuments, QStringList{guide});
    w.prompter().openDocumentResult = false;
    w.click(QStringLiteral("Content1"));
    EXPECT_TRUE(w.prompter().said.empty()) << "a desktop without a browser is not reported";
}

TEST(MainWindow, AboutIsModelessAndStaysOnTop) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    w.click(QStringLiteral("About1"));
    auto* about = w.find<QDialog>(QStringLiteral("TForm2"));
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
    // The picture is read only when the box is shown; the fixed size must still make room for it.
    const QPixmap picture = about->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
    EXPECT_EQ(picture.size(), QSize(300, 140));
    EXPECT_GE(about->width(), picture.width());
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

// Without a notification area there is no way back from a hidden window, so it stays.
TEST(MainWindow, MinimisingWithoutNotificationAreaKeepsTheWindow) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    w.window().showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(w.window().isHidden());
    auto* tray = w.window().trayIcon();
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Inkhaven"));
    QStringList items;
    for (QAction* a : tray->contextMenu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Open Inkhaven", "Exit"}));
}

TEST(MainWindow, ClosingDropsUnsavedEditsAndClosesTheDatabase) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("Kept"));
    ASSERT_TRUE(w.start());
    ASSERT_TRUE(w.workspace().book().setValue(QStringLiteral("title"), QStringLiteral("Half typed")));
    w.window().close();
    EXPECT_FALSE(w.workspace().isOpen());
    EXPECT_EQ(w.fixture().value(QStringLiteral("SELECT title FROM book")).toString(), QStringLiteral("Kept"));
}

TEST(MessageBoxes, RedForRefusalsBlueForInformationAndCancelOnClose) {
    app::MessageDialog info(app::MessageDialog::Kind::Information);
    info.setMessage(ui::Prompter::Tone::Refusal, QStringLiteral("Code already in use! Please try another code!"));
    auto* label = info.findChild<QLabel*>(QStringLiteral("messageLabel"));
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::red));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_FALSE(info.findChild<QPushButton*>(QStringLiteral("cancelButton"))->isVisibleTo(&info));

    app::MessageDialog confirm(app::MessageDialog::Kind::Confirmation);
    confirm.setMessage(ui::Prompter::Tone::Information, QStringLiteral("Delete this book?"));
    auto* question = confirm.findChild<QLabel*>(QStringLiteral("messageLabel"));
    EXPECT_EQ(question->palette().color(question->foregroundRole()), QColor(Qt::blue));
    QTimer::singleShot(0, &confirm, [&confirm] { confirm.close(); });
    EXPECT_EQ(confirm.exec(), QDialog::Rejected) << "closing by the frame answers Cancel";
    QTimer::singleShot(0, &confirm, [&confirm] {
        QTest::mouseClick(confirm.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    EXPECT_EQ(confirm.exec(), QDialog::Accepted);
}

// The message boxes draw their picture only when they have a message, and must then have one.
TEST(StandardIcon, MessageBoxShowsItsPictureWithTheMessage) {
    app::MessageDialog info(app::MessageDialog::Kind::Information);
    info.setMessage(ui::Prompter::Tone::Information, QStringLiteral("Record Copied to Clipboard!"));
    auto* picture = info.findChild<QLabel*>(QStringLiteral("iconLabel"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().toImage(),
              QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32).toImage());
}
