#include "app/singlecopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace inkhaven::app {
namespace {

// The socket's address; false when the path does not fit.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray file = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    return true;
}

} // namespace

SingleCopy::SingleCopy(const QString& programFolder, QObject* parent) : QObject(parent) {
    // One copy per working database: the name derives from the program's title and its folder.
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? programFolder : folder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    name_ = QStringLiteral("Inkhaven-%1").arg(QString::fromLatin1(hash));
}

SingleCopy::~SingleCopy() {
    if (server_ < 0)
        return;
    delete requests_;
    ::close(server_);
    // Only the copy that holds the lock listens, so the socket file is its own to remove.
    QFile::remove(socketPath());
}

QString SingleCopy::socketPath() const { return QDir::temp().filePath(name_); }

bool SingleCopy::acquire() {
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // Without a socket this copy still runs alone; a later copy then only fails to bring it forward.
    listen();
    return true;
}

void SingleCopy::listen() {
    sockaddr_un address;
    if (!socketAddress(socketPath(), address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // A socket file left by a crashed copy is ours now that we hold the lock.
    ::unlink(address.sun_path);
    // Only the same user may ask this copy to come forward; nobody can connect before listen().
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return;
    }
    server_ = fd;
    requests_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(requests_, &QSocketNotifier::activated, this, &SingleCopy::acceptRequests);
}

void SingleCopy::acceptRequests() {
    // Every connection is one request; what it sends does not matter.
    int client;
    while ((client = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        ::close(client);
        Q_EMIT bringForwardRequested();
    }
}

bool SingleCopy::signalRunningCopy() {
    sockaddr_un address;
    if (!socketAddress(socketPath(), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        static const char request[] = "raise\n";
        sent = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == ssize_t(sizeof request - 1);
    }
    ::close(fd);
    return sent;
}

} // namespace inkhaven::app
