// Makes the large working database the benchmarks use: generate_large_db PATH
#include "largedatabase.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: generate_large_db PATH\n";
        return 64;
    }
    const QString error = inkhaven::bench::generateLargeDatabase(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
