#pragma once

namespace inkhaven::store {

class Database;

// Gives a working database made before the program kept indexes the ones it lacks, all in one
// transaction; a database that has them all is not written. True when it has them all now.
// A database that cannot be written (a write-protected file, a full disk, another program
// holding it) stays as it is and answers false: it works as before, only slower, so the
// caller opens it all the same.
bool addMissingIndexes(Database& db);

} // namespace inkhaven::store
