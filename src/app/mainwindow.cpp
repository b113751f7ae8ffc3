#include "app/mainwindow.h"

#include "app/aboutbox.h"
#include "app/countbuttons.h"
#include "app/pagehost.h"
#include "app/pages.h"
#include "app/programfolder.h"
#include "app/windowsettings.h"
#include "custom/configuredialog.h"
#include "custom/windowlook.h"
#include "store/initialdatabase.h"
#include "store/projectfiles.h"
#include "store/workspace.h"
#include "ui/accessibility.h"
#include "ui/datetyping.h"
#include "ui/keyboard.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/unsavedtyping.h"

#include "ui_mainwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace inkhaven::app {

MainWindow::MainWindow(store::Workspace& workspace, ui::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), workspace_(workspace),
      prompter_(prompter), context_{workspace, prompter, scratch_} {
    ui::installAccessibility();
    ui_->setupUi(this);
    appearance_.setWindow(this);
    setWindowIcon(QIcon(QStringLiteral(":/inkhaven/inkhaven.png")));
    windowSettings_ = std::make_unique<WindowSettings>(workspace_.programFolder());
    windowSettings_->restoreGeometry(this);

    addPages();
    // The one place where failures of the database layer are shown, with the layer's own text.
    connect(&workspace_, &store::Workspace::databaseFailed, this, &MainWindow::showDatabaseFailure);

    connect(ui_->Loadbook1, &QAction::triggered, this, &MainWindow::loadProjects);
    connect(ui_->Savebook1, &QAction::triggered, this, &MainWindow::saveProjects);
    connect(ui_->Customize1, &QAction::triggered, this, &MainWindow::showConfigure);
    connect(ui_->Exit1, &QAction::triggered, this, &QWidget::close);
    connect(ui_->Content1, &QAction::triggered, this, &MainWindow::openHelp);
    connect(ui_->About1, &QAction::triggered, this, &MainWindow::showAbout);
    shownHost_ = hosts_.empty() ? nullptr : hosts_.front();
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    // A book change (on the Book page, or by any page) first settles the typing it would drop.
    workspace_.setBookChangeCheck([this] { return settleTyping(); });

    addPageKeys();
    // The page that shows is built now; the others wait until they are shown.
    currentPage();

    // The stored appearance is applied at start-up; its dialog is made when first opened.
    look_ = std::make_unique<custom::WindowLook>(workspace_, prompter_, appearance_);
    // The notification-area icon asks the desktop whether it has such an area, which start-up
    // need not wait for: it comes once the window shows.
    QTimer::singleShot(0, this, &MainWindow::trayIcon);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    workspace_.setBookChangeCheck({});
    shutDown();
}

void MainWindow::addPages() {
    for (PageEntry& entry : pageEntries()) {
        auto* host = new PageHost(entry.objectName, entry.caption,
                                  [this, create = entry.create](QWidget* parent) { return create(context_, parent); });
        if (entry.watch)
            entry.watch(*host, context_);
        addHost(host);
    }
}

void MainWindow::addPageKeys() {
    // The pages by keys that no page's own tabs take first: Ctrl+Page Down and Ctrl+Page Up go
    // to the next and the prior page from wherever the focus is, Alt with the page's number
    // straight to it (named in the tab's hint).
    QTabWidget* pages = ui_->PageControl1;
    const auto step = [this, pages](int by) {
        const int count = pages->count();
        if (count > 0 && !switchToPage((pages->currentIndex() + by + count) % count))
            return;
        focusPageList();
    };
    auto* next = new QAction(this);
    next->setObjectName(QStringLiteral("NextPage"));
    next->setShortcut(QKeySequence(QKeyCombination(Qt::CTRL, Qt::Key_PageDown)));
    connect(next, &QAction::triggered, this, [step] { step(1); });
    auto* prior = new QAction(this);
    prior->setObjectName(QStringLiteral("PriorPage"));
    prior->setShortcut(QKeySequence(QKeyCombination(Qt::CTRL, Qt::Key_PageUp)));
    connect(prior, &QAction::triggered, this, [step] { step(-1); });
    addActions({next, prior});
    for (int i = 0; i < pages->count() && i < 9; ++i) {
        auto* go = new QAction(this);
        const QKeySequence key(QKeyCombination(Qt::ALT, Qt::Key(Qt::Key_1 + i)));
        go->setShortcut(key);
        connect(go, &QAction::triggered, this, [this, i] {
            if (switchToPage(i))
                focusPageList();
        });
        addAction(go);
        pages->setTabToolTip(i, pages->tabText(i) + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                                    QLatin1Char(')'));
    }
}

void MainWindow::addPage(ui::Page* page) {
    addHost(new PageHost(page));
    appearance_.applyAppearance(page);
}

void MainWindow::addHost(PageHost* host) {
    hosts_.push_back(host);
    connect(host, &PageHost::built, this, &MainWindow::pageBuilt);
    ui_->PageControl1->addTab(host, host->caption());
}

void MainWindow::pageBuilt(ui::Page* page) {
    ui::reachToolBarsByTab(page);
    ui::DateTyping::install(page);
    connectCountButtons(*page, context_, this);
    // The chosen fonts and colours, whenever the page comes to be built.
    appearance_.applyAppearance(page);
    windowSettings_->restoreSplitters(page);
    // What start-up did for the pages that existed then.
    if (startedUp_ && workspace_.isOpen())
        page->showFirstRows();
}

PageHost* MainWindow::host(const QString& objectName) const {
    for (PageHost* host : hosts_)
        if (host->pageName() == objectName)
            return host;
    return nullptr;
}

ui::Page* MainWindow::page(const QString& objectName) const {
    PageHost* h = host(objectName);
    return h ? h->page() : nullptr;
}

ui::Page* MainWindow::currentPage() const {
    auto* h = qobject_cast<PageHost*>(ui_->PageControl1->currentWidget());
    return h ? h->page() : nullptr;
}

void MainWindow::showPage(const QString& objectName) {
    if (PageHost* h = host(objectName))
        switchToPage(ui_->PageControl1->indexOf(h));
}

bool MainWindow::switchToPage(int index) {
    QTabWidget* pages = ui_->PageControl1;
    if (index < 0 || index >= pages->count())
        return false;
    // The page left behind keeps no typing that leaving it would drop (a page may empty its
    // editors when shown again): the author settles it while that page still shows.
    if (index != pages->currentIndex() && shownHost_ && shownHost_->isBuilt() &&
        !shownHost_->page()->settleUnsavedTyping())
        return false;
    pages->setCurrentIndex(index);
    return true;
}

void MainWindow::pageChanged(int index) {
    if (index < 0 || index >= int(hosts_.size()))
        return;
    PageHost* shown = hosts_[size_t(index)];
    PageHost* left = std::exchange(shownHost_, shown);
    // A page shown only while its typing is asked about is not told: it would begin afresh.
    if (showingToAsk_)
        return;
    if (left && left != shown && left->isBuilt() && left->page()->hasUnsavedTyping()) {
        // The tab bar switched by itself (a click on a tab, Ctrl+Tab): back to the page with the
        // typing, and the switch asked for there once the tab bar's event is over.
        showToAsk(left);
        QMetaObject::invokeMethod(
            this,
            [this, wanted = QPointer<PageHost>(shown)] {
                if (wanted)
                    switchToPage(ui_->PageControl1->indexOf(wanted));
            },
            Qt::QueuedConnection);
        return;
    }
    shown->page()->pageShown();
}

void MainWindow::showToAsk(PageHost* host) {
    const QScopedValueRollback quiet(showingToAsk_, true);
    ui_->PageControl1->setCurrentWidget(host);
}

bool MainWindow::settleTyping() {
    // The page that shows first, where the author is; then every other page that holds typing,
    // shown while it is asked about. Staying leaves the author on that page with the typing.
    PageHost* start = shownHost_;
    if (start && start->isBuilt() && !start->page()->settleUnsavedTyping())
        return false;
    for (PageHost* h : hosts_) {
        if (h == start || !h->isBuilt() || !h->page()->hasUnsavedTyping())
            continue;
        showToAsk(h);
        if (!h->page()->settleUnsavedTyping())
            return false;
    }
    if (start && shownHost_ != start)
        showToAsk(start);
    return true;
}

bool MainWindow::settleViewEdits() {
    // A row still being edited (a new book whose title alone is typed) would go with the views
    // that close: asked about like any other typing.
    if (!workspace_.hasUnpostedEdits())
        return true;
    // A book being edited is asked about where it shows; staying leaves the author there.
    if (PageHost* bookHost = host(QStringLiteral("TabSheet1"));
        bookHost && bookHost->isBuilt() && workspace_.book().isEditing() && workspace_.book().isModified())
        showToAsk(bookHost);
    return ui::UnsavedTyping::settle(
        prompter_, [this] { return workspace_.postEdits(); }, [this] { workspace_.cancelEdits(); });
}

bool MainWindow::isPageBuilt(const QString& objectName) const {
    PageHost* h = host(objectName);
    return h && h->isBuilt();
}

void MainWindow::buildAllPages() {
    for (PageHost* h : hosts_)
        h->page();
}

bool MainWindow::startUp() {
    ui_->PageControl1->setCurrentIndex(0);
    // A database that cannot be opened has been shown through the workspace's failure.
    if (!workspace_.open() && !offerNewDatabase())
        return false;
    // The pages built so far show their first rows in tab order (the Book page first: it
    // selects the current book); a page built meanwhile or later does so when it is built.
    startedUp_ = true;
    // The two trees of a large book take as long to read and check as the rest of the first
    // screen, which does not show them: unless a page showing one is built already, they are
    // read once the window has been drawn, or before, when anything asks for them (a tree page
    // shown at start). A window that is not drawn soon (started hidden) reads them all the same.
    const bool deferTrees = !isPageBuilt(QStringLiteral("TabSheet10")) && !isPageBuilt(QStringLiteral("TabSheet37"));
    workspace_.setTreeReadsDeferred(deferTrees);
    showFirstRows();
    workspace_.setTreeReadsDeferred(false);
    if (deferTrees) {
        treesAwaitDrawing_ = true;
        QTimer::singleShot(1000, this, &MainWindow::readDeferredTrees);
    }
    // The stored appearance is read and applied once the first rows show.
    look_->loadconfig();
    restoreLastPage();
    focusPageList();
    return true;
}

bool MainWindow::offerNewDatabase() {
    // Only a file that is not there at all: a damaged file, or one with another key, may still
    // hold the author's books and is never replaced.
    const QString path = workspace_.databasePath();
    if (QFileInfo::exists(path))
        return false;
    if (!prompter_.confirm(ui::Prompter::Tone::Information,
                           QStringLiteral("There is no working database at %1. Create a new, empty one?").arg(path)))
        return false;
    const QString error = store::createWorkingDatabase(path);
    if (!error.isEmpty()) {
        ui::showError(prompter_, error);
        return false;
    }
    return workspace_.open();
}

void MainWindow::restoreLastPage() {
    // The page the author left the program on; the Book page has shown the current book first.
    const QString last = windowSettings_->lastPage();
    if (!last.isEmpty() && host(last))
        showPage(last);
}

void MainWindow::saveWindowSettings() {
    windowSettings_->saveGeometry(this);
    windowSettings_->saveSplitters(this);
    if (auto* h = qobject_cast<PageHost*>(ui_->PageControl1->currentWidget()))
        windowSettings_->setLastPage(h->pageName());
    windowSettings_->sync();
}

void MainWindow::focusPageList() {
    // The author starts in the records of the page that shows, ready for the arrows; a page
    // whose list cannot be used yet (no records) leaves the focus to the window.
    ui::Page* page = currentPage();
    if (!page)
        return;
    for (QAbstractItemView* list : page->findChildren<QAbstractItemView*>()) {
        if (list->isVisibleTo(page) && list->isEnabled() && list->focusPolicy() != Qt::NoFocus) {
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MainWindow::showFirstRows() {
    std::vector<QPointer<ui::Page>> built;
    for (PageHost* h : hosts_)
        if (h->isBuilt())
            built.emplace_back(h->page());
    for (const QPointer<ui::Page>& page : built)
        if (page)
            page->showFirstRows();
}

namespace {
const QString projectFileFilter = QStringLiteral("Inkhaven projects (*.mdb)");
}

void MainWindow::loadProjects() {
    if (!prompter_.confirm(ui::Prompter::Tone::Information, store::loadProjectsQuestion()))
        return;
    const QString chosen = prompter_.openFileName(QStringLiteral("Load Projects"), projectFileFilter);
    // The loaded projects replace every page's book: typing is settled first (what is saved
    // goes into the backup of the projects replaced).
    if (chosen.isEmpty() || !workspace_.mayChangeBook() || !settleViewEdits())
        return;
    runProjectFileCommand([&] { return store::loadProjects(workspace_, chosen); });
}

void MainWindow::saveProjects() {
    const QString chosen = prompter_.saveFileName(QStringLiteral("Save Projects"), projectFileFilter);
    // The views are read anew after the copy and the first book shown: typing is settled first,
    // so that the copy holds what is saved.
    if (chosen.isEmpty() || !workspace_.mayChangeBook() || !settleViewEdits())
        return;
    runProjectFileCommand([&] { return store::saveProjects(workspace_, chosen); });
}

void MainWindow::runProjectFileCommand(const std::function<store::ProjectFileResult()>& command) {
    // Whether the command closed and reopened the working database: only then is there anything
    // new to show (a file refused before the copy has changed nothing).
    bool reopened = false;
    const QMetaObject::Connection watch =
        connect(&workspace_, &store::Workspace::opened, this, [&reopened] { reopened = true; });
    // A reopen that fails on the way is part of the command's own message: said once, below.
    heldDatabaseFailures_.emplace();
    const store::ProjectFileResult result = command();
    const QStringList held = *heldDatabaseFailures_;
    heldDatabaseFailures_.reset();
    disconnect(watch);
    const auto showUnsaid = [&] {
        QStringList shown;
        for (const QString& error : held)
            if (!result.message.contains(error) && !shown.contains(error)) {
                shown << error;
                ui::showError(prompter_, error);
            }
    };

    using Outcome = store::ProjectFileResult::Outcome;
    switch (result.outcome) {
    case Outcome::Cancelled:
        showUnsaid();
        return;
    case Outcome::Refused:
        prompter_.information(ui::Prompter::Tone::Refusal, result.message);
        break;
    case Outcome::Failed:
        ui::showError(prompter_, result.message);
        break;
    case Outcome::Done:
        prompter_.information(ui::Prompter::Tone::Information, result.message);
        break;
    }
    showUnsaid();
    if (!reopened || !workspace_.isOpen())
        return;
    // The reopened database is shown as at start-up: the Book page in front and the first rows.
    // Closing the workspace emptied both trees, which put the Chapter/Scene page back to its
    // chapter tab; a page not built yet shows the first rows when it is.
    showPage(QStringLiteral("TabSheet1"));
    showFirstRows();
}

void MainWindow::showDatabaseFailure(const QString& error) {
    if (heldDatabaseFailures_) {
        heldDatabaseFailures_->append(error);
        return;
    }
    ui::showError(prompter_, error);
}

void MainWindow::shutDown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    workspace_.close();
}

void MainWindow::openHelp() {
    // The first user guide found opens in the desktop's browser; a missing guide, or no program
    // to open it, is not reported.
    for (const QString& page : userGuideLocations(workspace_.programFolder(), QCoreApplication::applicationDirPath())) {
        if (QFileInfo(page).isFile()) {
            prompter_.openDocument(page);
            return;
        }
    }
}

void MainWindow::showAbout() {
    // Made when first asked for: most sessions never open it.
    if (!about_)
        about_ = new AboutBox(this);
    about_->show();
    about_->raise();
}

custom::ConfigureDialog* MainWindow::configureDialog() {
    if (!configure_)
        configure_ = new custom::ConfigureDialog(*look_, workspace_, prompter_, this);
    return configure_;
}

void MainWindow::showConfigure() {
    custom::ConfigureDialog* dialog = configureDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QSystemTrayIcon* MainWindow::trayIcon() {
    if (!tray_)
        createTrayIcon();
    return tray_;
}

void MainWindow::createTrayIcon() {
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setToolTip(QStringLiteral("Inkhaven"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* open = menu->addAction(QStringLiteral("Open Inkhaven"));
    open->setObjectName(QStringLiteral("OpenInkhaven1"));
    QAction* exit = menu->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("TrayExit1"));
    connect(open, &QAction::triggered, this, &MainWindow::bringForward);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    tray_->setContextMenu(menu);
    // A click on the icon brings the window back, as the desktop's users expect of it.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            bringForward();
    });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->show();
}

void MainWindow::bringForward() {
    if (isMinimized() || isHidden())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising leaves only the notification-area icon, but only where there is such an area:
    // otherwise a hidden window could never be brought back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ && tray_->isVisible() &&
        QSystemTrayIcon::isSystemTrayAvailable())
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Typing that closing would lose is settled first, on its own page; staying keeps the
    // window open.
    if (!shutDown_ && (!settleTyping() || !settleViewEdits())) {
        event->ignore();
        return;
    }
    saveWindowSettings();
    shutDown();
    if (tray_)
        tray_->hide();
    if (about_)
        about_->close();
    if (configure_)
        configure_->close();
    event->accept();
    Q_EMIT closed();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Paint && treesAwaitDrawing_)
        QTimer::singleShot(0, this, &MainWindow::readDeferredTrees);
    return QMainWindow::event(event);
}

void MainWindow::readDeferredTrees() {
    if (!std::exchange(treesAwaitDrawing_, false))
        return;
    workspace_.readDeferredTrees();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // F4 reaches the window's own handler first, wherever the focus is; the key then goes on
    // to the focused control. A key event travels up the parents, so only its first stop counts:
    // the focused control, or the window when nothing has the focus. A message box shown by the
    // save takes the focus meanwhile, so the press acted on is remembered and its later stops
    // are passed by, until the key is released outside that save (or the events have settled).
    const auto isF4 = [event] {
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F4 && !key->isAutoRepeat();
    };
    if (event->type() == QEvent::KeyRelease && isF4() && f4Depth_ == 0) {
        f4Press_ = nullptr;
    } else if (event->type() == QEvent::KeyPress && isF4() && event != f4Press_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        const bool firstStop = widget && (widget == focus || (!focus && widget == this));
        if (firstStop && widget->window() == this) {
            f4Press_ = event;
            ++f4Depth_;
            pressF4();
            --f4Depth_;
            QTimer::singleShot(0, this, [this] {
                if (f4Depth_ == 0)
                    f4Press_ = nullptr;
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pressF4() {
    if (!workspace_.isOpen())
        return;
    if (ui::Page* page = currentPage())
        page->pressF4();
}

} // namespace inkhaven::app
