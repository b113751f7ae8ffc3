#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::app {

// Where a program folder came from; the folder holds the working database, its backups and the
// word counter's scratch file.
enum class ProgramFolderSource {
    Option,      // --home DIR
    Environment, // INKHAVEN_HOME
    Portable,    // the executable's own folder: a copy that keeps its data beside itself
    UserData,    // an installed copy: the user's data folder
};

// What the choice of the program folder depends on, gathered once at start-up.
struct ProgramFolderFacts {
    QString homeOption;      // --home DIR, empty when not given
    QString homeEnvironment; // INKHAVEN_HOME, empty when not set
    QString executableFolder;
    bool executableFolderWritable = true;
    // The executable stands in an installed tree (its shared data folder lies beside it), as in
    // /usr/bin with /usr/share/inkhaven: such a copy never writes beside itself, not even as root.
    bool installedTree = false;
    QString dataHome; // XDG_DATA_HOME, empty when not set
    QString userHome; // the user's home folder
};

struct ProgramFolder {
    QString path; // absolute, with a trailing separator
    ProgramFolderSource source = ProgramFolderSource::Portable;
};

// --home, else INKHAVEN_HOME, else the executable's folder when it is a writable folder outside an
// installed tree, else the user's data folder. Works on the facts alone.
ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts);

// $XDG_DATA_HOME/inkhaven, or ~/.local/share/inkhaven when that variable is unset, empty or
// not an absolute path (which the desktop's rules say to ignore); with a trailing separator.
QString userDataFolder(const QString& dataHome, const QString& userHome);

// The facts of this process: its environment and the executable's folder as it is on disk.
ProgramFolderFacts programFolderFacts(const QString& homeOption, const QString& executableFolder);

// The shared data folder of an installed tree, worked out from the executable's folder.
QString installedDataFolder(const QString& executableFolder);

// Makes the user's data folder on first start, readable by the user alone since it holds the
// author's books; answers an empty text or what went wrong.
QString makeUserDataFolder(const QString& folder);

// The places where the user guide's first page may be, most specific first: the program folder
// (a portable copy), the executable's folder (a portable build started with --home) and the
// installed tree's shared data folder.
QStringList userGuideLocations(const QString& programFolder, const QString& executableFolder);

} // namespace inkhaven::app
