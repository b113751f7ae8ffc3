#include "app/programfolder.h"

#include <QDir>

namespace inkhaven::app {

QString resolveProgramFolder(const QString& homeOption, const QString& executableFolder) {
    QString folder = homeOption;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("INKHAVEN_HOME");
    if (folder.isEmpty())
        folder = executableFolder;
    folder = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace inkhaven::app
