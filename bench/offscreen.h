#pragma once

#include <QtGlobal>

namespace inkhaven::bench {

// Benchmarks that draw need no display: they use the offscreen platform unless one is chosen.
// Called before the application object is made.
inline void useOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace inkhaven::bench
