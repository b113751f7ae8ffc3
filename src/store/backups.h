#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::store {

// Dated copies of the working database in a "backups" folder beside it, named after it and the
// moment they were made (inkhavendata-2026-12-12-0930.mdb; a second copy within the same minute
// gets "-2" and so on before the extension). Only the newest ones are kept. The moment comes
// from the program's clock. The author restores one by loading it with Load Projects.
class Backups {
public:
    static constexpr int kept = 10;
    static constexpr const char* folderName = "backups";

    explicit Backups(const QString& workingDatabase);

    QString folder() const { return folder_; }
    // The backups present, newest first (only files named as this class names them).
    QStringList list() const;

    struct Made {
        QString path;  // the new backup, when it was made
        QString error; // what went wrong, naming the file; empty on success
    };
    // Copies the working database into the folder (making the folder when needed), then
    // removes all but the newest backups. A failure leaves the working database and the other
    // backups as they were.
    Made make() const;

    // For a backup made another way: the name a backup made now gets (the first free one),
    // with the folder made when needed.
    Made nextPath() const;
    // Removes all but the newest backups, sparing the file spare (a backup being loaded, say).
    void prune(const QString& spare = QString()) const;

    // True on the first start of a day: when there is a working database and no backup of it
    // has been made today (by the newest backup's date).
    bool dueToday() const;
    // Makes a backup when one is due today. Answers what went wrong, or an empty text (also when
    // none was due). Start-up reports a failure and goes on.
    QString makeIfDueToday() const;

private:
    QString database_;
    QString folder_;
    QString baseName_;
    QString suffix_;
};

} // namespace inkhaven::store
