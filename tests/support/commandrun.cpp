/*
 * Runs the built inkhaven as a child process for command-line tests, putting --home before the
 * caller's arguments and returning its exit code with both output streams. A run that does not
 * finish within sixty seconds, or that crashes, fails the test.
 */
#include "support/commandrun.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace inkhaven::testing {

CommandRun runInkhaven(const QString& home, const QStringList& arguments) {
    CommandRun run;
    const QString exe = qEnvironmentVariable("INKHAVEN_EXE");
    if (exe.isEmpty()) {
        ADD_FAILURE() << "INKHAVEN_EXE is not set";
        // With no executable, the result keeps exitCode -1 and empty output.
        return run;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("INKHAVEN_HOME"));
    process.setProcessEnvironment(environment);
    process.start(exe, QStringList{QStringLiteral("--home"), home} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace inkhaven::testing
