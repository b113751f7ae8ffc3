#include "wordcount/scratchfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkhaven::wordcount {
namespace {
QString createError(const QString& path, const QString& why) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, why);
}
} // namespace

QString ScratchFile::acquire(const QString& path, Wait wait) {
    release();
    const QByteArray native = QFile::encodeName(path);
    // Another count removes the file when it is done with it; one that was waiting for it then
    // holds a removed file and starts over with a new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return createError(path, qt_error_string(errno));
        struct stat held;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return createError(path, QStringLiteral("It is not a plain file."));
        }
        const int operation = LOCK_EX | (wait == Wait::No ? LOCK_NB : 0);
        int locked;
        do {
            locked = ::flock(fd, operation);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return createError(path, QStringLiteral("Another word count is using it."));
            return createError(path, qt_error_string(error));
        }
        struct stat named;
        if (::lstat(native.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            if (::ftruncate(fd, 0) != 0) {
                const int error = errno;
                ::close(fd);
                return createError(path, qt_error_string(error));
            }
            handle_ = fd;
            path_ = path;
            return QString();
        }
        ::close(fd);
    }
    return createError(path, QStringLiteral("Another word count is using it."));
}

void ScratchFile::release() {
    if (handle_ < 0)
        return;
    // Removed while still locked, so that a waiting count never takes over a file on its way out.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(handle_);
    handle_ = -1;
    path_.clear();
}

} // namespace inkhaven::wordcount
