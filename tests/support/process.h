#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace inkhaven::testing {

// What a program run to its end wrote and answered; exitCode is -1 when it crashed or hung.
struct ProcessRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end, two minutes at most; a crash or a hang also fails the test.
ProcessRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Runs the built inkhaven (INKHAVEN_EXE) without an INKHAVEN_HOME of the caller's.
ProcessRun runInkhaven(const QStringList& arguments);
// The same with `--home HOME` before the arguments, so that only HOME counts.
ProcessRun runInkhaven(const QString& home, const QStringList& arguments);

} // namespace inkhaven::testing
