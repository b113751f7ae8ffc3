#pragma once

#include <QString>

namespace inkhaven::bench {

// Sizes of the large working database the benchmarks run on. The first book is the largest,
// so start-up shows it.
struct LargeDatabaseShape {
    // Raised whenever the shape below or what the generator writes changes.
    static constexpr int version = 3;
    int books = 20;
    int chapters = 1000;       // of the largest book
    int scenes = 10000;        // of the largest book
    int characters = 500;      // of the largest book
    int plots = 5000;          // of the largest book, a tree three levels deep
    int settings = 300;        // of the largest book
    int castRows = 50000;      // of the largest book
    int ideas = 2000;          // shared by all books
    int smallBookDivisor = 20; // the other books hold this fraction of the largest one

    // The same shape with scale times as many chapters, scenes, characters, plots, settings,
    // cast rows and ideas (the number of books stays).
    LargeDatabaseShape scaled(int scale) const;
};

// Makes the database at path (which must not exist). Answers an error text or empty.
QString generateLargeDatabase(const QString& path, const LargeDatabaseShape& shape = {});

// The scale of the database the benchmarks run on: $INKHAVEN_BENCH_SCALE, 1 when unset.
int benchScale();
// Where the benchmarks keep it: made once, reused while it exists. The folder is named after the
// shape's version, so a database of an older shape is never taken for the current one, and a
// scaled database has a folder of its own inside it ("x10" for scale 10), since the program
// finds its database by folder.
QString largeDatabasePath();
// Makes it when missing; answers an error text or empty.
QString ensureLargeDatabase();

} // namespace inkhaven::bench
