#include "app/singlecopy.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace app = inkhaven::app;

TEST(SingleCopy, SecondCopyIsRefusedAndBringsTheFirstForward) {
    inkhaven::testing::TempProgramFolder folder(inkhaven::testing::TempProgramFolder::Database::None);
    app::SingleCopy first(folder.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy forward(&first, &app::SingleCopy::bringForwardRequested);

    app::SingleCopy second(folder.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.signalRunningCopy());
    EXPECT_TRUE(forward.count() > 0 || forward.wait(5000));

    // Another program folder keeps its own working database and its own copy.
    inkhaven::testing::TempProgramFolder other(inkhaven::testing::TempProgramFolder::Database::None);
    app::SingleCopy elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire());
}

// A lock left behind by a copy that crashed names a process that no longer runs.
TEST(SingleCopy, LockOfACrashedCopyDoesNotBlock) {
    inkhaven::testing::TempProgramFolder folder(inkhaven::testing::TempProgramFolder::Database::None);
    app::SingleCopy probe(folder.path());
    const QString lockPath = QDir::temp().filePath(probe.name() + QStringLiteral(".lock"));
    {
        QFile stale(lockPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\ninkhaven\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    app::SingleCopy next(folder.path());
    EXPECT_TRUE(next.acquire());
}

// A copy that crashed leaves its socket file too; the next copy must still be reachable through
// it, and a copy that ends cleanly leaves nothing behind.
TEST(SingleCopy, SocketOfACrashedCopyIsReplacedAndRemovedOnExit) {
    inkhaven::testing::TempProgramFolder folder(inkhaven::testing::TempProgramFolder::Database::None);
    const QString socketPath = QDir::temp().filePath(app::SingleCopy(folder.path()).name());
    {
        QFile stale(socketPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    {
        app::SingleCopy first(folder.path());
        ASSERT_TRUE(first.acquire());
        QSignalSpy forward(&first, &app::SingleCopy::bringForwardRequested);
        app::SingleCopy second(folder.path());
        EXPECT_TRUE(second.signalRunningCopy());
        EXPECT_TRUE(forward.count() > 0 || forward.wait(5000));
    }
    EXPECT_FALSE(QFile::exists(socketPath));
    EXPECT_FALSE(app::SingleCopy(folder.path()).signalRunningCopy()) << "no copy runs any more";
}
