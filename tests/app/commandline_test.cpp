#include "app/commandline.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace app = inkhaven::app;
namespace store = inkhaven::store;

namespace {
struct ProcessResult {
    int code;
    QString out;
    QString err;
};

ProcessResult runInkhaven(const QStringList& arguments) {
    QProcess process;
    process.start(qEnvironmentVariable("INKHAVEN_EXE"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

TEST(CommandLine, ParsesHomeAndSubcommands) {
    auto parsed = app::parseCommandLine({"inkhaven", "--home", "/x", "init", "/y/db.mdb"});
    EXPECT_EQ(parsed.action, app::CommandLine::Action::Init);
    EXPECT_EQ(parsed.home, QStringLiteral("/x"));
    EXPECT_EQ(parsed.arguments, QStringList{"/y/db.mdb"});
    EXPECT_EQ(app::parseCommandLine({"inkhaven"}).action, app::CommandLine::Action::Window);
    EXPECT_EQ(app::parseCommandLine({"inkhaven", "frobnicate"}).action, app::CommandLine::Action::Error);
    EXPECT_EQ(app::parseCommandLine({"inkhaven", "--home"}).action, app::CommandLine::Action::Error);
}

TEST(CommandLine, InitMakesAWorkingDatabaseOnceAndHelpAndVersionAnswer) {
    inkhaven::testing::TempProgramFolder folder(inkhaven::testing::TempProgramFolder::Database::None);
    const ProcessResult made = runInkhaven({"init", folder.databasePath()});
    EXPECT_EQ(made.code, 0) << made.err.toStdString();
    store::Workspace ws;
    ws.setProgramFolder(folder.path());
    EXPECT_TRUE(ws.open()) << ws.lastError().toStdString();
    ws.close();
    const ProcessResult again = runInkhaven({"init", folder.databasePath()});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("already exists")));

    EXPECT_EQ(runInkhaven({"--version"}).out, QStringLiteral("Inkhaven (BETA version 1.0)\n"));
    const ProcessResult help = runInkhaven({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--home DIR")));
}
