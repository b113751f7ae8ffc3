// Kills the crash writer with SIGKILL, at random moments and inside its write system calls one
// by one, and checks after every kill that the working database is whole: it opens with the
// key, passes PRAGMA integrity_check, every write of several rows is there whole or not at all,
// the stored trees agree with the records, and a write reported done has lasted.
//
// INKHAVEN_CRASH_RUNS   kills at random moments (default 12)
// INKHAVEN_CRASH_POINTS kill points aimed at per operation; 0 aims at every call (default 3)
// INKHAVEN_CRASH_SEED   seed of the random choices (default 1)
#include "crashstate.h"

#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/workspace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

using namespace inkhaven;
using namespace inkhaven::testing;

namespace {

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct WriterRun {
    bool killed = false;
    QList<QByteArray> lines;
    QByteArray err;
    // The fingerprint of the last "done" line; empty when the last line is not one.
    QByteArray lastDone() const {
        if (lines.isEmpty() || !lines.last().startsWith("done "))
            return {};
        return lines.last().split(' ').value(2);
    }
};

// A program folder with its working database, and the file Save and Load Projects use.
struct Place {
    QString folder;
    QString database() const { return folder + QStringLiteral("inkhavendata.mdb"); }
    QString copy() const { return folder + QStringLiteral("copy.mdb"); }
};

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        base.folder = baseFolder.path() + QLatin1Char('/');
        ASSERT_EQ(store::createWorkingDatabase(base.database()), QString());
        const WriterRun setup = run(base, 1, QStringLiteral("setup"));
        ASSERT_FALSE(setup.killed);
        ASSERT_EQ(setup.lastDone().size(), 16) << setup.err.toStdString();
        // The copy Save Projects wrote then differs from the working database.
        ASSERT_FALSE(run(base, 2, QStringLiteral("new-book")).lastDone().isEmpty());
    }

    // Starts the writer; with killAt > 0 preloads the wrapper that kills it at that call.
    void start(QProcess& process, const Place& place, unsigned seed, const QString& mode, long killAt = 0,
               bool after = false, const QString& countFile = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (killAt > 0 || !countFile.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_WRITES_LIBRARY));
            // The sanitizers' runtime would insist on coming first among the preloaded libraries.
            const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
            if (killAt > 0)
                environment.insert(QStringLiteral("INKHAVEN_KILL_AT"), QString::number(killAt));
            environment.insert(QStringLiteral("INKHAVEN_KILL_WHEN"),
                               after ? QStringLiteral("after") : QStringLiteral("before"));
            if (!countFile.isEmpty())
                environment.insert(QStringLiteral("INKHAVEN_COUNT_FILE"), countFile);
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CRASH_WRITER), {place.folder, place.copy(), QString::number(seed), mode});
    }

    WriterRun finish(QProcess& process) {
        WriterRun result;
        if (!process.waitForFinished(60000)) {
            ADD_FAILURE() << "the writer did not finish";
            process.kill();
            process.waitForFinished();
        }
        result.killed = process.exitStatus() == QProcess::CrashExit;
        result.lines = process.readAllStandardOutput().split('\n');
        while (!result.lines.isEmpty() && result.lines.last().isEmpty())
            result.lines.removeLast();
        result.err = process.readAllStandardError();
        return result;
    }

    WriterRun run(const Place& place, unsigned seed, const QString& mode, long killAt = 0, bool after = false,
                  const QString& countFile = QString()) {
        QProcess process;
        start(process, place, seed, mode, killAt, after, countFile);
        return finish(process);
    }

    // Every invariant of the working database, and of the copy Save Projects wrote if there is
    // one. Answers the working database's fingerprint, then the copy's.
    QByteArray expectWhole(const Place& place, const std::string& when) {
        QByteArray print;
        QByteArray copyPrint;
        for (const QString& path : {place.database(), place.copy()}) {
            if (path == place.copy() && !QFile::exists(path))
                continue;
            store::Database db;
            if (!db.open(path, QString::fromLatin1(store::Workspace::databaseKey))) {
                ADD_FAILURE() << when << ": " << path.toStdString()
                              << " does not open: " << db.lastError().toStdString();
                continue;
            }
            const QStringList broken = crashstate::brokenInvariants(db);
            EXPECT_TRUE(broken.isEmpty()) << when << ", " << path.toStdString() << ":\n"
                                          << broken.join(u'\n').toStdString();
            (path == place.database() ? print : copyPrint) = crashstate::fingerprint(db);
        }
        return copyPrint.isEmpty() ? print : print + '/' + copyPrint;
    }

    Place freshCopyOfBase(QTemporaryDir& dir) {
        Place place{dir.path() + QLatin1Char('/')};
        EXPECT_TRUE(QFile::copy(base.database(), place.database()));
        EXPECT_TRUE(QFile::copy(base.copy(), place.copy()));
        return place;
    }

    QTemporaryDir baseFolder;
    Place base;
};

} // namespace

// Random moments: one program folder carries on from kill to kill, so each start also meets
// what the kill before left (a journal to roll back, a temporary file beside the copy).
TEST_F(CrashSafety, KilledAtRandomMoments) {
    const int runs = setting("INKHAVEN_CRASH_RUNS", 12);
    const unsigned seed = unsigned(setting("INKHAVEN_CRASH_SEED", 1));
    std::mt19937 rng(seed);
    int kills = 0;
    int operationsDone = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        start(process, base, seed * 100003u + unsigned(i), QStringLiteral("loop"));
        ASSERT_TRUE(process.waitForReadyRead(60000)) << "the writer did not start";
        // Past the start-up, a moment somewhere among the next few operations.
        process.waitForFinished(std::uniform_int_distribution<int>(0, 400)(rng));
        process.kill();
        const WriterRun killed = finish(process);
        ASSERT_TRUE(killed.killed) << "the writer stopped on its own:\n" << killed.err.toStdString();
        ++kills;
        operationsDone += int(std::count_if(killed.lines.begin(), killed.lines.end(),
                                            [](const QByteArray& line) { return line.startsWith("done "); }));
        const std::string when = "random kill " + std::to_string(i) + " after " +
                                 (killed.lines.isEmpty() ? std::string("nothing") : killed.lines.last().toStdString());
        const QByteArray print = expectWhole(base, when).split('/').first();
        if (!killed.lastDone().isEmpty()) {
            EXPECT_EQ(print, killed.lastDone()) << when << ": a write reported done was lost";
        }
        if (HasFailure())
            return;
    }
    std::cout << "[ crash    ] " << kills << " kills at random moments survived, " << operationsDone
              << " operations done between them (seed " << seed << ")\n";
}

// Inside the write calls: each operation is counted once, then started again from the same
// state and killed just before and just after a call it makes. The working database and the
// copy of Save and Load Projects afterwards are as they were before the operation or as it
// leaves them, nothing between, and as it leaves them whenever it was reported done.
TEST_F(CrashSafety, KilledInsideEachWriteCall) {
    const int points = setting("INKHAVEN_CRASH_POINTS", 3);
    const unsigned seed = unsigned(setting("INKHAVEN_CRASH_SEED", 1));
    std::mt19937 rng(seed);
    int kills = 0;
    for (const char* operation : {"save-book", "create-chapter", "delete-chapter", "store-tree", "delete-book",
                                  "delete-character", "save-projects", "load-projects"}) {
        const QString mode = QString::fromLatin1(operation);
        QTemporaryDir countDir;
        const Place counted = freshCopyOfBase(countDir);
        const QString countFile = countDir.filePath(QStringLiteral("count"));
        const QByteArray before = expectWhole(counted, "before");
        const WriterRun whole = run(counted, seed, mode, 0, false, countFile);
        ASSERT_FALSE(whole.killed) << operation;
        ASSERT_FALSE(whole.lastDone().isEmpty()) << operation << " was not done:\n" << whole.err.toStdString();
        const QByteArray after = expectWhole(counted, "after");
        ASSERT_NE(before, after) << operation << " changed nothing";
        QFile countText(countFile);
        ASSERT_TRUE(countText.open(QIODevice::ReadOnly));
        const long calls = countText.readAll().trimmed().toLong();
        ASSERT_GT(calls, 0);

        std::vector<std::pair<long, bool>> aims;
        for (long call = 1; call <= calls; ++call)
            for (bool killAfter : {false, true})
                aims.emplace_back(call, killAfter);
        if (points > 0 && std::size_t(points) < aims.size()) {
            std::shuffle(aims.begin(), aims.end(), rng);
            aims.resize(std::size_t(points));
        }
        for (const auto& [call, killAfter] : aims) {
            QTemporaryDir dir;
            const Place place = freshCopyOfBase(dir);
            const WriterRun killed = run(place, seed, mode, call, killAfter);
            const std::string when = std::string(operation) + " killed " + (killAfter ? "after" : "before") +
                                     " write call " + std::to_string(call) + " of " + std::to_string(calls);
            if (!killed.killed)
                continue; // the call was not reached this time
            ++kills;
            const QByteArray print = expectWhole(place, when);
            EXPECT_TRUE(print == before || print == after) << when << ": the database is half way";
            if (!killed.lastDone().isEmpty()) {
                EXPECT_EQ(print, after) << when << ": a write reported done was lost";
            }
            if (HasFailure())
                return;
        }
        std::cout << "[ crash    ] " << operation << ": " << calls << " write calls, " << aims.size() << " aimed at\n";
    }
    std::cout << "[ crash    ] " << kills << " kills inside write calls survived (seed " << seed << ")\n";
}
