/*
 * Checks the command line in two ways: parsing of --home and subcommands, and running the program
 * as a separate process for init, --version and --help. The init test creates a database in an
 * empty temporary program folder and opens it through a workspace to show it works. It then
 * expects a second init of the same path to fail.
 */
#include "app/commandline.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/process.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace app = inkhaven::app;
namespace store = inkhaven::store;

using inkhaven::testing::runInkhaven;

TEST(CommandLine, ParsesHomeAndSubcommands) {
    auto parsed = app::parseCommandLine({"inkhaven", "--home", "/x", "init", "/y/db.mdb"});
    EXPECT_EQ(parsed.action, app::CommandLine::Action::Init);
    EXPECT_EQ(parsed.home, QStringLiteral("/x"));
    EXPECT_EQ(parsed.arguments, QStringList{"/y/db.mdb"});
    EXPECT_EQ(app::parseCommandLine({"inkhaven"}).action, app::CommandLine::Action::Window);
    // An unknown subcommand and a --home with no folder both parse to Error rather than falling
    // back to the window.
    EXPECT_EQ(app::parseCommandLine({"inkhaven", "frobnicate"}).action, app::CommandLine::Action::Error);
    EXPECT_EQ(app::parseCommandLine({"inkhaven", "--home"}).action, app::CommandLine::Action::Error);
}

TEST(CommandLine, InitMakesAWorkingDatabaseOnceAndHelpAndVersionAnswer) {
    inkhaven::testing::TempProgramFolder folder(inkhaven::testing::TempProgramFolder::Database::None);
    const auto made = runInkhaven({"init", folder.databasePath()});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    store::Workspace ws;
    ws.setProgramFolder(folder.path());
    EXPECT_TRUE(ws.open()) << ws.lastError().toStdString();
    ws.close();
    // A second init on the existing database must exit nonzero and say that it already exists.
    const auto again = runInkhaven({"init", folder.databasePath()});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains("already exists"));

    EXPECT_EQ(runInkhaven({"--version"}).out, QByteArray("Inkhaven (BETA version 1.0)\n"));
    const auto help = runInkhaven({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--home DIR"));
}
