#pragma once

#include "benchmain.h"
#include "offscreen.h"

#include <QApplication>

namespace inkhaven::bench {

// The body of main for benchmarks that build widgets on the large database.
inline int runWidgetsOnLargeDatabase(int& argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    return runOnLargeDatabase(argc, argv);
}

} // namespace inkhaven::bench
