#include "app/messagedialog.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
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
    EXPECT_EQ(w.window().minimumSize(), QSize(648, 520));
    EXPECT_EQ(tabCaptions(w.window()),
              (QStringList{"Book", "Characters", "Settings", "Plot", "Chapter/Scene", "Statistics", "Report", "Ideas"}));
    EXPECT_EQ(w.window().currentPage()->caption(), QStringLiteral("Book"));
    EXPECT_TRUE(w.prompter().said.empty());
    EXPECT_FALSE(w.workspace().pickList(store::PickList::Genre).isEmpty()) << "pick lists are filled";
    QStringList menus;
    for (QAction* a : w.window().menuBar()->actions())
        menus << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(menus, (QStringList{"File", "Options", "Help"}));
}

// A database that cannot be opened: its error in a plain error box, closed views, and nothing
// the author then does crashes or writes.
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
        EXPECT_FALSE(w.start()) << c.name;
        ASSERT_EQ(w.prompter().said.size(), 1u) << c.name;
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
