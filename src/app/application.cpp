#include "app/application.h"

#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/singlecopy.h"
#include "app/widgetprompter.h"
#include "store/workspace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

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

int runWindow(int argc, char** argv, const QString& programFolder) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Inkhaven"));
    application.setQuitOnLastWindowClosed(false);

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
    MainWindow mainWindow(workspace, prompter);
    window = &mainWindow;
    QObject::connect(&singleCopy, &SingleCopy::bringForwardRequested, window, &MainWindow::bringForward);
    QObject::connect(window, &MainWindow::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    mainWindow.startUp();
    mainWindow.show();
    return application.exec();
}

} // namespace

int runInkhaven(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    const QString programFolder = resolveProgramFolder(command.home, executableFolder(argv[0]));
    if (command.action != CommandLine::Action::Window) {
        QCoreApplication application(argc, argv);
        return *runConsoleCommand(command, programFolder);
    }
    return runWindow(argc, argv, programFolder);
}

} // namespace inkhaven::app
