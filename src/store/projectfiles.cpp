#include "store/projectfiles.h"

#include "store/backups.h"
#include "store/database.h"
#include "store/safefile.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include <QFile>
#include <QFileInfo>

namespace inkhaven::store {
namespace {

ProjectFileResult result(ProjectFileResult::Outcome outcome, const QString& message, const QString& path) {
    ProjectFileResult r;
    r.outcome = outcome;
    r.message = message;
    r.path = path;
    return r;
}

// Reopens the workspace after a failed step; what failed comes first, then why the views
// stay closed if they do.
QString withReopen(Workspace& workspace, const QString& error, bool reopened) {
    if (reopened)
        return error;
    return error + QStringLiteral("\n\nThe working database could not be opened again:\n") + workspace.lastError();
}

QString reopenAfter(Workspace& workspace, const QString& error) {
    return withReopen(workspace, error, workspace.open());
}

// Copies source over the working database, whole or not at all. The database it replaces stays
// as a backup (backup receives its path), taken at the moment of the replacement, so it costs no
// second copy. A working database that is missing has nothing to keep.
QString replaceWorkingDatabase(const QString& source, const QString& working, QString& backup) {
    SafeFileWriter writer(working);
    if (QString error = writer.open(); !error.isEmpty())
        return error;
    if (QString error = writer.copyFrom(source); !error.isEmpty())
        return error;
    const Backups backups(working);
    if (QFileInfo::exists(working)) {
        const Backups::Made next = backups.nextPath();
        if (!next.error.isEmpty())
            return QStringLiteral("Nothing was loaded: the working database could not be backed up.\n") + next.error;
        backup = next.path;
    }
    if (QString error = writer.commit(backup); !error.isEmpty()) {
        backup.clear();
        return error;
    }
    backups.prune(source);
    return QString();
}

} // namespace

QString workingDatabaseChosenText(const QString& path) {
    return QStringLiteral("%1 is the working database itself. Choose another file.").arg(path);
}

bool versionOK(const QString& path, QString* error) {
    if (error)
        error->clear();
    Database check;
    if (!check.open(path, QString::fromLatin1(Workspace::databaseKey), Database::Mode::ReadOnly)) {
        if (error)
            *error = check.lastError();
        return false;
    }
    TableView configcheck(check, QStringLiteral("configcheck"), QStringLiteral("config"));
    if (!configcheck.open()) {
        if (error)
            *error = configcheck.lastError();
        return false;
    }
    if (!searchtable(QStringLiteral("version"), QStringLiteral("itemcode"), configcheck))
        return false;
    // By character code, upper and lower case apart: BETA02 and BETA1 come at or after the mark,
    // BETA and 1.0 before it.
    return QString::compare(configcheck.text(QStringLiteral("version")), minimumVersion(), Qt::CaseSensitive) >= 0;
}

ProjectFileResult loadProjects(Workspace& workspace, const QString& chosen) {
    using Outcome = ProjectFileResult::Outcome;
    if (chosen.isEmpty())
        return result(Outcome::Cancelled, QString(), QString());
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const QString working = workspace.databasePath();
    if (isSameFile(path, working))
        return result(Outcome::Refused, workingDatabaseChosenText(path), path);

    QString error;
    if (!versionOK(path, &error))
        return error.isEmpty() ? result(Outcome::Refused, wrongVersionText(), path)
                               : result(Outcome::Failed, error, path);
    QString backup;

    workspace.close();
    const QString copyError = replaceWorkingDatabase(path, working, backup);
    if (!copyError.isEmpty())
        return result(Outcome::Failed, reopenAfter(workspace, copyError), path);

    ProjectFileResult loaded = result(Outcome::Done, projectsLoadedText(path), path);
    loaded.backup = backup;
    if (workspace.open())
        return loaded;

    // The file passed the version check but not the start-up checks (a table or a column is
    // missing): the author gets back what was there before.
    loaded.outcome = Outcome::Failed;
    const QString refusal = QStringLiteral("%1 cannot be used as projects:\n%2").arg(path, workspace.lastError());
    if (backup.isEmpty()) {
        QFile::remove(working);
        loaded.message = refusal;
        return loaded;
    }
    if (const QString restoreError = copyFile(backup, working); !restoreError.isEmpty()) {
        loaded.message = refusal + QStringLiteral("\n\nThe previous projects could not be put back:\n%1\n\nThey are "
                                                  "kept in %2; load that file to restore them.")
                                       .arg(restoreError, backup);
        return loaded;
    }
    loaded.message = reopenAfter(workspace, refusal + QStringLiteral("\n\nThe previous projects were restored."));
    return loaded;
}

ProjectFileResult saveProjects(Workspace& workspace, const QString& chosen) {
    using Outcome = ProjectFileResult::Outcome;
    if (chosen.isEmpty())
        return result(Outcome::Cancelled, QString(), QString());
    const QString working = workspace.databasePath();
    const QString path = copyDestination(chosen, QFileInfo(working).fileName());
    if (isSameFile(path, working))
        return result(Outcome::Refused, workingDatabaseChosenText(path), path);

    QString copyError;
    const bool reopened = workspace.withViewsClosed([&] { copyError = copyFile(working, path); });
    if (!copyError.isEmpty())
        return result(Outcome::Failed, withReopen(workspace, copyError, reopened), path);
    if (!reopened)
        return result(Outcome::Failed,
                      QStringLiteral("Projects saved as %1, but the working database could not be opened again:\n%2")
                          .arg(path, workspace.lastError()),
                      path);
    return result(Outcome::Done, projectsSavedText(path), path);
}

} // namespace inkhaven::store
