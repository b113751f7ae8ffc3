#pragma once

#include <QStringList>

class QTextStream;

namespace inkhaven::stats {

// `inkhaven report [--book N]`: the report of the Nth book of the book list (1 = the first), its
// trees as stored, in UTF-8 with CR LF line ends.
int reportCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err);
// `inkhaven stats [--book N]`: the three chart tables of the Nth book as tab-separated lines.
int statsCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err);

// Both read the working database read-only and take no lock, so they run beside the window.
// Exit codes: 0 done; 1 no such book, or the database cannot be read; 2 a malformed --book
// (with the usage text).

} // namespace inkhaven::stats
