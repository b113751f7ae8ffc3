#pragma once

#include "benchmain.h"

#include <QApplication>

namespace inkhaven::bench {

// The body of main for benchmarks that build widgets: they need no display, and use the
// offscreen platform unless one is chosen.
inline int runWidgetsOnLargeDatabase(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runOnLargeDatabase(argc, argv);
}

} // namespace inkhaven::bench
