#include "app/singlecopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace inkhaven::app {

SingleCopy::SingleCopy(const QString& programFolder, QObject* parent) : QObject(parent) {
    // One copy per working database: the name derives from the program's title and its folder.
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? programFolder : folder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    name_ = QStringLiteral("Inkhaven-%1").arg(QString::fromLatin1(hash));
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::acquire() {
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    server_ = new QLocalServer(this);
    QLocalServer::removeServer(name_);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(name_)) {
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                Q_EMIT bringForwardRequested();
                socket->disconnectFromServer();
            }
        });
    }
    return true;
}

bool SingleCopy::signalRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

} // namespace inkhaven::app
