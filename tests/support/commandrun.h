#pragma once

#include <QByteArray>
#include <QStringList>

namespace inkhaven::testing {

struct CommandRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// `inkhaven --home HOME ARGS...` on the built program (INKHAVEN_EXE), with INKHAVEN_HOME unset
// so that only HOME counts.
CommandRun runInkhaven(const QString& home, const QStringList& arguments);

} // namespace inkhaven::testing
