/*
 * Runs external programs to their end for tests. runProgram waits up to two minutes, kills a child
 * that hangs, and records its exit code and output. The runInkhaven overloads find the built
 * executable through INKHAVEN_EXE, remove INKHAVEN_HOME, and go through runProgram, one of them
 * putting --home first.
 */
#include "support/process.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace inkhaven::testing {

ProcessRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    ProcessRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << process.errorString().toStdString();
        process.kill();
        // Waiting again after kill lets the killed child end before the QProcess goes out of
        // scope.
        process.waitForFinished();
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString() << " crashed";
    // After a crash exitCode stays -1, the same as after a hang.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

ProcessRun runInkhaven(const QStringList& arguments) {
    const QString exe = qEnvironmentVariable("INKHAVEN_EXE");
    if (exe.isEmpty()) {
        ADD_FAILURE() << "INKHAVEN_EXE is not set; run the tests through ctest";
        return {};
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("INKHAVEN_HOME"));
    return runProgram(exe, arguments, environment);
}

ProcessRun runInkhaven(const QString& home, const QStringList& arguments) {
    return runInkhaven(QStringList{QStringLiteral("--home"), home} + arguments);
}

} // namespace inkhaven::testing
