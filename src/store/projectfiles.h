#pragma once

#include <QString>

namespace inkhaven::store {

class Workspace;

// The format mark a project file must carry at least: the config row "version", compared as
// text by character code, letter case significant.
inline QString minimumVersion() { return QStringLiteral("BETA01"); }

// The texts of Load Projects and Save Projects, exactly as the author reads them.
inline QString loadProjectsQuestion() {
    return QStringLiteral("Warning! Current projects will be overwritten. Continue loading?");
}
inline QString wrongVersionText() {
    return QStringLiteral("Can't load this version of Inkhaven database! Requires BETA Version 1.0 or higher!");
}
inline QString projectsLoadedText(const QString& path) { return path + QStringLiteral(" projects loaded!"); }
inline QString projectsSavedText(const QString& path) { return QStringLiteral("Projects saved as ") + path; }
QString workingDatabaseChosenText(const QString& path);

// Whether the file at path can be loaded: it opens as a database with the program's key
// (through a connection of its own, open only for the check) and its first config row
// "version" holds a mark at or after minimumVersion(). When the file does not open, error
// (when given) receives the database layer's message; when it opens but the mark is missing
// or older, error is left empty.
bool versionOK(const QString& path, QString* error = nullptr);

// What Load Projects or Save Projects came to; the window only shows it.
struct ProjectFileResult {
    enum class Outcome {
        Cancelled, // no file was chosen: nothing happened, nothing to say
        Done,      // message is the blue information text; the workspace was reopened
        Refused,   // message is the red refusal text; nothing has changed
        Failed,    // message is the error text (error box); the workspace is open again on the
                   // working database as it was before, unless message says otherwise
    };
    Outcome outcome = Outcome::Cancelled;
    QString message;
    // The chosen file as a full path (for Save Projects, the file that was written).
    QString path;
    // Load Projects: the backup of the working database made before it was replaced.
    QString backup;
};

// Replaces the working database of workspace with a copy of chosen. In order: refuses the
// working database itself; checks chosen with versionOK; backs the working database up (see
// Backups); closes the workspace; copies chosen over the working database (whole or not at
// all); reopens the workspace the way start-up opens it, which checks the key and the schema.
// When the reopen fails, the working database is restored from the backup and reopened. The
// workspace is never left closed unless even the restored database no longer opens.
ProjectFileResult loadProjects(Workspace& workspace, const QString& chosen);

// Copies the working database of workspace to chosen (when chosen names a folder, to the
// working database's file name in it), replacing a file of that name whole or not at all. The
// views are closed for the copy and reopened afterwards, also when the copy failed (see
// Workspace::withViewsClosed).
ProjectFileResult saveProjects(Workspace& workspace, const QString& chosen);

} // namespace inkhaven::store
