#pragma once

#include "ui/appearance.h"
#include "ui/bookevents.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QMainWindow>

#include <memory>
#include <vector>

namespace Ui {
class MainWindow;
}

class QSystemTrayIcon;

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::custom {
class ConfigureDialog;
}

namespace inkhaven::app {

class AboutBox;

// The frame around the pages: menus, the page control, F4, the notification-area icon.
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
    ui::Page* page(const QString& objectName) const;
    ui::Page* currentPage() const;
    void showPage(const QString& objectName);
    ui::PageContext& pageContext() { return context_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    custom::ConfigureDialog* configureDialog() const { return configure_; }
    ui::Appearance& appearance() { return appearance_; }
    // Brings the window forward: restored when minimised or hidden, otherwise raised.
    void bringForward();

Q_SIGNALS:
    // The window was closed by any means; the program ends.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addPages();
    void createTrayIcon();
    void openHelp();
    void showAbout();
    void showConfigure();
    void pressF4();

    std::unique_ptr<Ui::MainWindow> ui_;
    store::Workspace& workspace_;
    ui::Prompter& prompter_;
    ui::ScratchArea scratch_;
    ui::BookEvents bookEvents_;
    ui::PageContext context_;
    std::vector<ui::Page*> pages_;
    ui::Appearance appearance_;
    AboutBox* about_ = nullptr;
    custom::ConfigureDialog* configure_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    bool shutDown_ = false;
};

} // namespace inkhaven::app
