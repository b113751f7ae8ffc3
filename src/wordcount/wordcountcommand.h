#pragma once

#include <QStringList>

class QTextStream;

namespace inkhaven::wordcount {

// `inkhaven wordcount FILE`: prints the count; 2 for a format it cannot count, 1 when the
// file cannot be read. Needs no database and takes no lock.
int wordcountCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err);

} // namespace inkhaven::wordcount
