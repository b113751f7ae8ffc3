// Makes the large working database the benchmarks use: generate_large_db PATH [SCALE]
// SCALE (default 1) multiplies the rows of every book and the ideas; 10 gives the first book
// 100,000 scenes.
#include "largedatabase.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    bool ok = argc == 2;
    int scale = 1;
    if (argc == 3)
        scale = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || scale < 1) {
        err << "usage: generate_large_db PATH [SCALE]\n";
        return 64;
    }
    const QString error = inkhaven::bench::generateLargeDatabase(QString::fromLocal8Bit(argv[1]),
                                                                 inkhaven::bench::LargeDatabaseShape().scaled(scale));
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
