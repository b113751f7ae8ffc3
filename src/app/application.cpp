#include "app/application.h"

#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/singlecopy.h"
#include "app/widgetprompter.h"
#include "store/backups.h"
#include "store/initialdatabase.h"
#include "store/workspace.h"
#include "ui/notices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace inkhaven::app {
namespace {

QString executableFolder(const char* argv0) {
    // Before any application object exists, the executable's folder comes from /proc or argv[0].
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

int runWindow(int argc, char** argv, const ProgramFolder& folder, const QString& folderError) {
    QApplication application(argc, argv);
    // The window class and the desktop entry's name, so that the desktop matches the windows
    // with the menu entry and its icon.
    application.setApplicationName(QLatin1String(identity::applicationName));
    application.setDesktopFileName(QLatin1String(identity::applicationId));
    application.setQuitOnLastWindowClosed(false);
    const QString& programFolder = folder.path;

    // The lock is named after the folder actually used (which exists by now, so that its real path
    // names it): copies on one working database exclude each other, copies on different ones run
    // side by side.
    SingleCopy singleCopy(programFolder);
    if (!singleCopy.acquire()) {
        singleCopy.signalRunningCopy();
        WidgetPrompter prompter;
        prompter.message(QStringLiteral("Information"), QStringLiteral("Inkhaven already running!"),
                         ui::Prompter::Icon::Information);
        return 0;
    }

    store::Workspace workspace;
    workspace.setProgramFolder(programFolder);
    // The database opens while the window is built; start-up then takes it over.
    workspace.openInBackground();
    MainWindow* window = nullptr;
    WidgetPrompter prompter(nullptr);
    // An installed copy starts on its first run with an empty working database of its own;
    // only now that this copy holds the lock, so that two first starts cannot both make one.
    QString firstStartError = folderError;
    if (firstStartError.isEmpty() && folder.source == ProgramFolderSource::UserData &&
        !QFileInfo::exists(workspace.databasePath()))
        firstStartError = store::createWorkingDatabase(workspace.databasePath());
    if (!firstStartError.isEmpty())
        ui::showError(prompter, firstStartError);
    MainWindow mainWindow(workspace, prompter);
    window = &mainWindow;
    QObject::connect(&singleCopy, &SingleCopy::bringForwardRequested, window, &MainWindow::bringForward);
    QObject::connect(window, &MainWindow::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    const bool opened = mainWindow.startUp();
    mainWindow.show();
    if (opened) {
        // Once the window shows: the first start of a day keeps a copy of the working database.
        QTimer::singleShot(0, &mainWindow, [&workspace, &prompter] {
            const QString error = store::Backups(workspace.databasePath()).makeIfDueToday();
            if (!error.isEmpty())
                ui::showError(prompter,
                              QStringLiteral("Today's backup of the working database could not be made.\n") + error);
        });
    }
    return application.exec();
}

} // namespace

int runInkhaven(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    const ProgramFolder folder = chooseProgramFolder(programFolderFacts(command.home, executableFolder(argv[0])));
    // The user's data folder is made on first use, for the word counter's scratch file as much as
    // for the working database; the other folders are the user's own to make. Asking for help or
    // the version, or a wrong command line, makes nothing.
    const bool usesFolder = command.action != CommandLine::Action::Help &&
                            command.action != CommandLine::Action::Version &&
                            command.action != CommandLine::Action::Error;
    const QString folderError =
        usesFolder && folder.source == ProgramFolderSource::UserData ? makeUserDataFolder(folder.path) : QString();
    if (command.action != CommandLine::Action::Window) {
        QCoreApplication application(argc, argv);
        return *runConsoleCommand(command, folder.path);
    }
    return runWindow(argc, argv, folder, folderError);
}

} // namespace inkhaven::app
