#pragma once

#include "largedatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace inkhaven::bench {

// The body of a benchmark program's main, once its application object exists: makes the large
// database when it is missing, then runs the benchmarks the command line selects.
inline int runOnLargeDatabase(int& argc, char** argv) {
    const QString error = ensureLargeDatabase();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace inkhaven::bench
