#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace inkhaven::store {
class Database;
}

namespace inkhaven::testing {

// What the crash writer stores and what must hold of it whenever the process stops, between
// any two system calls. The writer names its records so that each says what belongs with it:
// a chapter "C<n>" has the scenes "S<n>.1" to "S<n>.3" below it in the book's chapter tree; a
// scene's title lists the nick names of its cast, joined by '|'; a book "Book <x>" has <x> as
// its subtitle.
namespace crashstate {

inline constexpr int scenesPerChapter = 3;
inline QString chapterCode(const QString& id) { return QStringLiteral("C") + id; }
inline QString sceneCode(const QString& id, int number) { return QStringLiteral("S%1.%2").arg(id).arg(number); }

// Every invariant that is broken, one line each (none: the database is whole). Starts with
// PRAGMA integrity_check.
QStringList brokenInvariants(store::Database& db);

// A digest of every row the writer writes, to show that a write reported done is still there.
QByteArray fingerprint(store::Database& db);

} // namespace crashstate
} // namespace inkhaven::testing
