/*
 * Works out where the program keeps its data and where its user guide may be. programFolderFacts
 * reads the environment and the disk once, and chooseProgramFolder decides from those facts alone,
 * so the choice can be checked with made-up facts. Every returned folder goes through
 * withSeparator, so callers can append a file name directly. makeUserDataFolder then creates the
 * chosen folder if it is missing.
 */
#include "app/programfolder.h"

#include "app/appidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace inkhaven::app {
namespace {

// Makes the folder absolute against the current working folder, with '/' separators and exactly
// one trailing '/'; for example "data" under /home/a becomes "/home/a/data/". An empty folder
// gives the working folder itself.
QString withSeparator(const QString& folder) {
    QString path = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

QString userDataFolder(const QString& dataHome, const QString& userHome) {
    // A relative XDG_DATA_HOME is treated like an empty one; for example "share" with home /home/a
    // gives /home/a/.local/share plus the data folder name.
    const QString base = !dataHome.isEmpty() && QDir::isAbsolutePath(dataHome)
                             ? dataHome
                             : QDir(userHome).filePath(QStringLiteral(".local/share"));
    return withSeparator(QDir(base).filePath(QLatin1String(identity::dataFolderName)));
}

ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts) {
    // The order gives the option precedence over the environment, and both over a portable copy;
    // neither folder is checked to exist.
    if (!facts.homeOption.isEmpty())
        return {withSeparator(facts.homeOption), ProgramFolderSource::Option};
    if (!facts.homeEnvironment.isEmpty())
        return {withSeparator(facts.homeEnvironment), ProgramFolderSource::Environment};
    // A writable executable folder inside an installed tree still falls through to the user data
    // folder.
    if (facts.executableFolderWritable && !facts.installedTree)
        return {withSeparator(facts.executableFolder), ProgramFolderSource::Portable};
    return {userDataFolder(facts.dataHome, facts.userHome), ProgramFolderSource::UserData};
}

QString installedDataFolder(const QString& executableFolder) {
    return withSeparator(QDir(executableFolder).filePath(QLatin1String(identity::dataFolderFromExecutable)));
}

ProgramFolderFacts programFolderFacts(const QString& homeOption, const QString& executableFolder) {
    ProgramFolderFacts facts;
    facts.homeOption = homeOption;
    facts.homeEnvironment = qEnvironmentVariable("INKHAVEN_HOME");
    facts.executableFolder = executableFolder;
    // A missing folder also counts as not writable, since access() then fails.
    facts.executableFolderWritable = ::access(QFile::encodeName(executableFolder).constData(), W_OK) == 0;
    facts.installedTree = QFileInfo(installedDataFolder(executableFolder)).isDir();
    facts.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    facts.userHome = QDir::homePath();
    return facts;
}

QString makeUserDataFolder(const QString& folder) {
    // An existing folder counts as success, and its permissions are left as they are.
    if (QFileInfo(folder).isDir())
        return {};
    if (!QDir().mkpath(folder))
        return QStringLiteral("Could not make the folder %1.").arg(QDir::toNativeSeparators(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return {};
}

QStringList userGuideLocations(const QString& programFolder, const QString& executableFolder) {
    const QString page = QStringLiteral("help/index.html");
    QStringList locations;
    for (const QString& folder :
         {withSeparator(programFolder), withSeparator(executableFolder), installedDataFolder(executableFolder)}) {
        // Duplicates are dropped so each place is tried once, for example when the program folder
        // is the executable's folder.
        if (!locations.contains(folder + page))
            locations << folder + page;
    }
    return locations;
}

} // namespace inkhaven::app
