#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace inkhaven::app {

// Keeps one running copy per program folder. The first copy holds a lock file and listens on a
// local socket; a later copy asks it to come forward and ends. A lock left by a crashed copy
// is taken over, since the lock names a process that no longer runs.
class SingleCopy : public QObject {
    Q_OBJECT
public:
    explicit SingleCopy(const QString& programFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // True when this is the only running copy (and it now holds the lock).
    bool acquire();
    // Asks the running copy to bring its window forward.
    bool signalRunningCopy();
    QString name() const { return name_; }

Q_SIGNALS:
    void bringForwardRequested();

private:
    void listen();
    void acceptRequests();
    QString socketPath() const;

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    // The listening socket: a plain Unix socket, so that start-up need not load a network
    // library with its many dependencies for this one use.
    int server_ = -1;
    QSocketNotifier* requests_ = nullptr;
};

} // namespace inkhaven::app
