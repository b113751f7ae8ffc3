#pragma once

#include "ui/appearance.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class MainWindow;
}

class QSystemTrayIcon;

namespace inkhaven::store {
class Workspace;
struct ProjectFileResult;
} // namespace inkhaven::store

namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::custom {
class ConfigureDialog;
class WindowLook;
} // namespace inkhaven::custom

namespace inkhaven::app {

class AboutBox;
class PageHost;
class WindowSettings;

// The frame around the pages: menus, the page control, F4, the notification-area icon.
// Only the page that shows is built at start; every other page is built when it is first
// shown (or asked for) and then shows the first rows as start-up would have.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(store::Workspace& workspace, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the working database and shows the first rows; on failure shows the error and
    // leaves the views closed.
    bool startUp();
    // Closes the views and the connection; unsaved edits are dropped.
    void shutDown();

    // Adds a page after the others (the window's own pages are added at construction).
    void addPage(ui::Page* page);
    // The page by its object name, built now if it was not yet.
    ui::Page* page(const QString& objectName) const;
    ui::Page* currentPage() const;
    void showPage(const QString& objectName);
    bool isPageBuilt(const QString& objectName) const;
    // Builds every page not built yet (a window test looking for a control of any page).
    void buildAllPages();
    ui::PageContext& pageContext() { return context_; }
    // The notification-area icon, made once the window shows (or now, when asked for before).
    QSystemTrayIcon* trayIcon();
    // The Configure dialog, made when first asked for.
    custom::ConfigureDialog* configureDialog();
    ui::Appearance& appearance() { return appearance_; }
    // Brings the window forward: restored when minimised or hidden, otherwise raised.
    void bringForward();

Q_SIGNALS:
    // The window was closed by any means; the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addPages();
    void addPageKeys();
    void addHost(PageHost* host);
    // The page switches of the page control: the page left settles the typing it holds first.
    bool switchToPage(int index);
    void pageChanged(int index);
    // Shows the page without telling it (pageShown), to ask about its typing.
    void showToAsk(PageHost* host);
    // Typing held on any page that a book change, a reload or the close would drop is settled,
    // each on its own page; false when the author stays (the author is left on that page).
    bool settleTyping();
    bool settleViewEdits();
    PageHost* host(const QString& objectName) const;
    void pageBuilt(ui::Page* page);
    void createTrayIcon();
    void readDeferredTrees();
    void openHelp();
    void showAbout();
    void showConfigure();
    void pressF4();
    void focusPageList();
    // The pages built so far show the first rows, in tab order (the Book page first: it
    // selects the current book).
    void showFirstRows();
    // File, "Load Projects" and "Save Projects".
    void loadProjects();
    void saveProjects();
    void runProjectFileCommand(const std::function<store::ProjectFileResult()>& command);
    void showDatabaseFailure(const QString& error);
    // A working database that does not exist yet may be made, empty, in its place.
    bool offerNewDatabase();
    void restoreLastPage();
    void saveWindowSettings();

    std::unique_ptr<Ui::MainWindow> ui_;
    store::Workspace& workspace_;
    ui::Prompter& prompter_;
    ui::ScratchArea scratch_;
    ui::PageContext context_;
    std::vector<PageHost*> hosts_;
    // The page the page control shows, known while it switches away from it.
    PageHost* shownHost_ = nullptr;
    bool showingToAsk_ = false;
    ui::Appearance appearance_;
    AboutBox* about_ = nullptr;
    std::unique_ptr<custom::WindowLook> look_;
    custom::ConfigureDialog* configure_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    std::unique_ptr<WindowSettings> windowSettings_;
    bool shutDown_ = false;
    // Start-up has shown the first rows: a page built later shows them itself.
    bool startedUp_ = false;
    // The current book's trees wait until the window has been drawn (see startUp).
    bool treesAwaitDrawing_ = false;
    // Load or Save Projects is under way: the failures said meanwhile wait here, and only those
    // its own message does not already hold are shown after it.
    std::optional<QStringList> heldDatabaseFailures_;
    // The F4 press acted on, while it may still travel on to the window; saves running for F4.
    const QEvent* f4Press_ = nullptr;
    int f4Depth_ = 0;
};

} // namespace inkhaven::app
