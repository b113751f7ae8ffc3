/*
 * Keeps dated copies of a working database in a folder beside it, each named after the database's
 * base name, the minute of copying and, from the second copy of that minute, a number. entries()
 * is the only reader of that folder: it matches names against that pattern and sorts them newest
 * first, and list, prune and dueToday all rely on that order. make takes a free name from
 * nextPath, copies the database there, then prunes copies beyond kept. makeIfDueToday does this
 * only when the database exists and there is no copy, or the newest one is from before today.
 */
#include "store/backups.h"

#include "store/clock.h"
#include "store/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace inkhaven::store {
namespace {

struct Entry {
    QString name;
    QString stamp; // yyyyMMddHHmm
    int number;    // 1 for the first backup of a minute
    bool operator<(const Entry& other) const {
        // Stamps are fixed-width digits, so text order is time order; numbers compare as integers,
        // so copy 10 follows copy 9.
        return stamp != other.stamp ? stamp < other.stamp : number < other.number;
    }
};

} // namespace

Backups::Backups(const QString& workingDatabase) {
    const QFileInfo info(workingDatabase);
    database_ = info.absoluteFilePath();
    folder_ = QDir(info.absolutePath()).filePath(QString::fromLatin1(folderName));
    baseName_ = info.completeBaseName();
    // suffix_ keeps its leading dot, or is empty for a file without a suffix.
    suffix_ = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
}

namespace {

std::vector<Entry> entries(const QString& folder, const QString& baseName, const QString& suffix) {
    // Base name and suffix are escaped so their dots match literally; a name without a number
    // counts as copy 1.
    const QRegularExpression pattern(
        QStringLiteral("^%1-(\\d{4})-(\\d{2})-(\\d{2})-(\\d{4})(?:-(\\d{1,6}))?%2$")
            .arg(QRegularExpression::escape(baseName), QRegularExpression::escape(suffix)));
    std::vector<Entry> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const QString number = match.captured(5);
        found.push_back({name, match.captured(1) + match.captured(2) + match.captured(3) + match.captured(4),
                         number.isEmpty() ? 1 : number.toInt()});
    }
    // Newest first.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return b < a; });
    return found;
}

} // namespace

QStringList Backups::list() const {
    QStringList paths;
    for (const Entry& entry : entries(folder_, baseName_, suffix_))
        paths << QDir(folder_).filePath(entry.name);
    return paths;
}

Backups::Made Backups::nextPath() const {
    Made next;
    if (!QDir().mkpath(folder_)) {
        next.error = QStringLiteral("Cannot create folder %1").arg(folder_);
        return next;
    }
    // Names carry the minute; further copies within the same minute are numbered from 2.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    const QDir folder(folder_);
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? QStringLiteral("%1-%2%3").arg(baseName_, stamp, suffix_)
                                         : QStringLiteral("%1-%2-%3%4").arg(baseName_, stamp).arg(number).arg(suffix_);
        const QString path = folder.filePath(name);
        // QFileInfo::exists is false for a dangling symbolic link, so such a name is checked apart
        // and not taken.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            next.path = path;
            return next;
        }
    }
    // With all names of the minute taken, the error names the first of them.
    next.error = cannotCreateFileText(folder.filePath(QStringLiteral("%1-%2%3").arg(baseName_, stamp, suffix_)));
    return next;
}

void Backups::prune(const QString& spare) const {
    // Old backups that cannot be removed only take room; that is not worth a word to the author.
    const QDir folder(folder_);
    const std::vector<Entry> present = entries(folder_, baseName_, suffix_);
    // Entries are newest first, so from index kept on only older copies remain; spare is left even
    // there.
    for (size_t i = kept; i < present.size(); ++i) {
        const QString old = folder.filePath(present[i].name);
        if (spare.isEmpty() || !isSameFile(old, spare))
            QFile::remove(old);
    }
}

Backups::Made Backups::make() const {
    Made made = nextPath();
    if (!made.error.isEmpty())
        return made;
    made.error = copyFile(database_, made.path, SafeFileWriter::Existing::Keep);
    if (!made.error.isEmpty()) {
        // A failed copy answers the error with no path.
        made.path.clear();
        return made;
    }
    prune();
    return made;
}

bool Backups::dueToday() const {
    // Without the database file there is nothing to copy, so no copy is due.
    if (!QFileInfo(database_).isFile())
        return false;
    const std::vector<Entry> present = entries(folder_, baseName_, suffix_);
    if (present.empty())
        return true;
    // The first eight stamp digits are the newest copy's day; an unreadable day counts as due.
    const QDate newest = QDate::fromString(present.front().stamp.left(8), QStringLiteral("yyyyMMdd"));
    return !newest.isValid() || newest < Clock::today();
}

QString Backups::makeIfDueToday() const { return dueToday() ? make().error : QString(); }

} // namespace inkhaven::store
