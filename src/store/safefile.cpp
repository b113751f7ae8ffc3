/*
 * Writes files through a temporary file beside the target, which is renamed into place only after
 * it has been flushed to the disk, using POSIX calls for exclusive creation, no-replace renames,
 * kernel copies and folder syncs. The order is open(), then write() or copyFrom() any number of
 * times, then commit(). A failure along the way goes through fail(), which discards the temporary
 * file, so the target keeps its old content. copyFile and writeFile each run that order once, and
 * isSameFile compares device and inode numbers.
 */
#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkhaven::store {
namespace {

// The POSIX calls below take names in the file system's byte encoding, not as a QString.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString withReason(const QString& text, const QString& reason) { return text + QLatin1Char('\n') + reason; }
QString systemReason(int error) { return qt_error_string(error); }

QString cannotWrite(const QString& path, const QString& reason) {
    return withReason(QStringLiteral("Cannot write file %1").arg(path), reason);
}
QString cannotRead(const QString& path, const QString& reason) {
    return withReason(QStringLiteral("Cannot read file %1").arg(path), reason);
}
QString alreadyExists(const QString& path) {
    return QStringLiteral("%1 already exists; it is left as it is.").arg(path);
}

// These errors come from the destination side of a copy, so the message names the target rather
// than the source.
bool isWriteSideError(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT || error == EROFS; }

// Makes a rename or a new file in folder last through a power cut. It comes after the file is
// in place, so a failure here changes nothing the author could act on and is not reported.
void syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail for anything but a folder, and fsync on the folder's handle
    // makes its entries last.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames without replacing: fails with EEXIST when to exists.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    // RENAME_NOREPLACE checks and renames in one step, so a file that appears just before the
    // rename is never overwritten.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the flag or the call is not available here; any other error, EEXIST
    // included, is the answer and stays in errno.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // File systems without the flag: a hard link refuses an existing name the same way.
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    ::unlink(from.constData());
    return 0;
}

} // namespace

QString cannotOpenFileText(const QString& path) { return QStringLiteral("Cannot open file %1").arg(path); }
QString cannotCreateFileText(const QString& path) { return QStringLiteral("Cannot create file %1").arg(path); }

// The target is made absolute at once, so a later change of the working folder does not move it.
SafeFileWriter::SafeFileWriter(const QString& target, Existing existing)
    : target_(QFileInfo(target).absoluteFilePath()), existing_(existing) {}

SafeFileWriter::~SafeFileWriter() { discard(); }

// Every failure after open() goes through here, so no temporary file outlives an error.
QString SafeFileWriter::fail(const QString& error) {
    discard();
    return error;
}

// A second open() first drops any earlier temporary file, so the writer starts over.
QString SafeFileWriter::open() {
    discard();
    committed_ = false;
    struct stat info;
    // lstat does not follow links, so with Keep even a dangling link counts as an existing target.
    if (existing_ == Existing::Keep && ::lstat(native(target_).constData(), &info) == 0)
        return alreadyExists(target_);
    if (::stat(native(target_).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return withReason(cannotCreateFileText(target_), QStringLiteral("It is a folder."));
        // A link is written through, so the new file goes where the link leads.
        target_ = QFileInfo(target_).canonicalFilePath();
        targetExisted_ = true;
        // Only the permission bits are kept; commit() gives them to the new file, so the
        // replacement keeps the old file's mode.
        targetMode_ = info.st_mode & 07777;
    }
    const QFileInfo target(target_);
    const QString folder = target.absolutePath();
    // Up to 100 random names, such as .work.db.0a1b2c3d.tmp: O_EXCL refuses a name that is already
    // taken, and each collision just draws another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(folder).filePath(name);
        const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            handle_ = fd;
            temporary_ = path;
            return QString();
        }
        // Any other error would not go away with a different name, so it is reported at once.
        if (errno != EEXIST)
            return withReason(cannotCreateFileText(target_), systemReason(errno));
    }
    return withReason(cannotCreateFileText(target_), systemReason(EEXIST));
}

QString SafeFileWriter::write(const char* data, qsizetype size) {
    if (handle_ < 0)
        return cannotWrite(target_, QStringLiteral("The file is not open."));
    // write may take fewer bytes than asked for; the loop moves data and size on until everything
    // is written, and retries after EINTR.
    while (size > 0) {
        const ssize_t n = ::write(handle_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(cannotWrite(target_, systemReason(errno)));
        }
        // A write that takes zero bytes would loop forever, so it is reported as a full disk.
        if (n == 0)
            return fail(cannotWrite(target_, systemReason(ENOSPC)));
        data += n;
        size -= n;
    }
    return QString();
}

QString SafeFileWriter::copyFrom(const QString& source) {
    if (handle_ < 0)
        return cannotWrite(target_, QStringLiteral("The file is not open."));
    const QString sourcePath = QFileInfo(source).absoluteFilePath();
    // Not blocking, so that a named pipe given as the source cannot hang the program.
    const int sourceHandle = ::open(native(sourcePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (sourceHandle < 0)
        return fail(withReason(cannotOpenFileText(sourcePath), systemReason(errno)));
    // Closes the source on every return below.
    const auto closeSource = qScopeGuard([sourceHandle] { ::close(sourceHandle); });
    struct stat info;
    if (::fstat(sourceHandle, &info) != 0)
        return fail(withReason(cannotOpenFileText(sourcePath), systemReason(errno)));
    if (S_ISDIR(info.st_mode))
        return fail(withReason(cannotOpenFileText(sourcePath), QStringLiteral("It is a folder.")));
    // Only plain files have a size that the copy can be checked against.
    if (!S_ISREG(info.st_mode))
        return fail(withReason(cannotOpenFileText(sourcePath), QStringLiteral("It is not a plain file.")));

    // The kernel copies without passing the bytes through the program (and may share the
    // blocks on file systems that can); where it cannot, plain reads and writes take over. Some
    // file systems answer "nothing more" too early, so an early end is checked by reading.
    constexpr size_t chunk = size_t(1) << 30;
    qint64 copied = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(sourceHandle, nullptr, handle_, nullptr, chunk, 0);
        // With null offsets each call advances both files, so a zero that comes before st_size
        // bytes leaves the read loop below to go on from there: a 10 MB source that stops after 4
        // MB is read on from 4 MB.
        if (n == 0 && copied >= info.st_size)
            return QString();
        if (n == 0)
            break;
        if (n > 0) {
            copied += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between this pair of files; the reads and
        // writes below take over from the current offsets.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
            break;
        if (isWriteSideError(errno))
            return fail(cannotWrite(target_, systemReason(errno)));
        return fail(cannotRead(sourcePath, systemReason(errno)));
    }
    constexpr qsizetype bufferSize = qsizetype(1) << 20;
    const auto buffer = std::make_unique<char[]>(bufferSize);
    for (;;) {
        const ssize_t n = ::read(sourceHandle, buffer.get(), bufferSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(cannotRead(sourcePath, systemReason(errno)));
        }
        if (n == 0)
            return QString();
        // write() has already discarded the temporary file when it fails.
        if (const QString error = write(buffer.get(), n); !error.isEmpty())
            return error;
    }
}

QString SafeFileWriter::commit(const QString& keepPreviousAs) {
    if (handle_ < 0)
        return cannotWrite(target_, QStringLiteral("The file is not open."));
    // The data must be on the disk before the name points at it, or a power cut could leave
    // the target empty.
    if (::fsync(handle_) != 0)
        return fail(cannotWrite(target_, systemReason(errno)));
    if (targetExisted_)
        ::fchmod(handle_, targetMode_);
    // handle_ is cleared before close(), so neither fail() nor discard() closes the descriptor a
    // second time, even when close() reports an error.
    const int fd = handle_;
    handle_ = -1;
    if (::close(fd) != 0)
        return fail(cannotWrite(target_, systemReason(errno)));
    const QByteArray from = native(temporary_);
    const QByteArray to = native(target_);
    // With Keep the rename itself refuses an existing target, which also covers one that appeared
    // after open().
    if (existing_ == Existing::Keep) {
        if (renameNoReplace(from, to) != 0)
            return fail(errno == EEXIST ? alreadyExists(target_)
                                        : withReason(cannotCreateFileText(target_), systemReason(errno)));
    } else {
        // When the target did not exist at open(), there is nothing to keep.
        const bool keep = !keepPreviousAs.isEmpty() && targetExisted_;
        if (keep) {
            if (const QString error = keepPrevious(keepPreviousAs); !error.isEmpty())
                return fail(error);
        }
        if (::rename(from.constData(), to.constData()) != 0) {
            const QString error = withReason(cannotCreateFileText(target_), systemReason(errno));
            // The rename failed, so the target still holds the old file; the extra name
            // keepPrevious made is removed, which leaves the backup name free again.
            if (keep)
                ::unlink(native(keepPreviousAs).constData());
            return fail(error);
        }
    }
    // Once the rename is done, the temporary name no longer stands for this file, so discard()
    // must not unlink it.
    committed_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
    return QString();
}

QString SafeFileWriter::keepPrevious(const QString& path) const {
    const QByteArray name = native(path);
    // A hard link gives the old content a second name without a copy, and the rename that follows
    // only takes the target's name away from it.
    if (::link(native(target_).constData(), name.constData()) == 0) {
        syncFolder(QFileInfo(path).absolutePath());
        return QString();
    }
    // These errors mean the file system or the placement cannot hold a link; any other error is
    // reported as it is.
    if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
        return withReason(cannotCreateFileText(path), systemReason(errno));
    // No hard links here (a FAT stick, another file system for the copy): a copy does as well.
    return copyFile(target_, path, Existing::Keep);
}

// Can run any number of times: it closes and unlinks only what it still holds, then clears
// temporary_.
void SafeFileWriter::discard() {
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
    }
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(native(temporary_).constData());
    temporary_.clear();
}

QString copyDestination(const QString& destination, const QString& fileName) {
    const QFileInfo info(destination);
    const QString path = info.absoluteFilePath();
    // isDir is true only for an existing folder: the folder saves with fileName work.db gives
    // saves/work.db, made absolute.
    return info.isDir() ? QDir(path).filePath(fileName) : path;
}

QString copyFile(const QString& source, const QString& destination, SafeFileWriter::Existing existing,
                 QString* writtenTo) {
    const QString to = copyDestination(destination, QFileInfo(source).fileName());
    if (writtenTo)
        *writtenTo = to;
    SafeFileWriter writer(to, existing);
    if (QString error = writer.open(); !error.isEmpty())
        return error;
    if (QString error = writer.copyFrom(source); !error.isEmpty())
        return error;
    // An early return leaves the temporary file to the writer's destructor, which removes it.
    return writer.commit();
}

QString writeFile(const QString& path, const QByteArray& data, SafeFileWriter::Existing existing) {
    SafeFileWriter writer(path, existing);
    if (QString error = writer.open(); !error.isEmpty())
        return error;
    if (QString error = writer.write(data); !error.isEmpty())
        return error;
    return writer.commit();
}

bool isSameFile(const QString& a, const QString& b) {
    struct stat first;
    struct stat second;
    // A path that cannot be examined, a missing file for one, makes the two count as different.
    if (::stat(native(a).constData(), &first) != 0 || ::stat(native(b).constData(), &second) != 0)
        return false;
    // The same device and inode mean the same file, whatever links or relative spellings lead to
    // it.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace inkhaven::store
