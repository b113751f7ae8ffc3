#pragma once

#include <QByteArray>
#include <QString>

namespace inkhaven::stats {

// What a report file holds: the report's lines in UTF-8, each ended by CR LF. Line breaks of any
// form in text end lines; a break at the very end does not start another line.
QByteArray reportFileBytes(const QString& text);

// Writes the report to path, replacing a file that is there, whole or not at all (a temporary
// file beside it, flushed, then renamed over it). Answers an error text naming the file, or the
// empty text.
QString saveReportFile(const QString& path, const QString& text);

} // namespace inkhaven::stats
