#pragma once

#include "largedatabase.h"

#include <QFile>
#include <QTemporaryDir>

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

// The same for benchmarks that write: they run on a copy of the large database in folder, so
// the database stays as generated for the others.
inline int runOnCopyOfLargeDatabase(int& argc, char** argv, const QTemporaryDir& folder) {
    const QString error = ensureLargeDatabase();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!folder.isValid() || !QFile::copy(largeDatabasePath(), folder.filePath(QStringLiteral("inkhavendata.mdb")))) {
        std::fprintf(stderr, "cannot copy the large database\n");
        return 1;
    }
    return runOnLargeDatabase(argc, argv);
}

} // namespace inkhaven::bench
