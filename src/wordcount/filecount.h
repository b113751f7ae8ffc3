#pragma once

#include "wordcount/scratchfile.h"

#include <QString>

#include <functional>

namespace inkhaven::wordcount {

// Told how far a count has got (bytes of work done out of total); answering false cancels it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// What counting a linked document ended with.
struct CountResult {
    enum class Status {
        Counted,         // words holds the count
        NoLink,          // the path was empty: nothing to do, nothing to say
        RtfNotSupported, // refused by its extension
        UnknownFormat,   // refused by its extension
        Failed,          // a file could not be opened, read or written: error names it
        Cancelled,       // the progress callback asked to stop
    };
    Status status = Status::Counted;
    qint64 words = 0;
    QString error;
};

// The refusals, as the author reads them.
inline QString rtfNotSupportedText() { return QStringLiteral("RTF word count function not supported!"); }
inline QString unknownFormatText() { return QStringLiteral("Unknown file format!"); }

// The extension the kind of a document is told by: from the last "." of the file name (not of
// its folders) to the end, dot included; empty when the name has no dot.
QString extensionOf(const QString& path);

// The name of the scratch file in the program folder.
inline QString scratchFileName() { return QStringLiteral("tmpx"); }

// Counts the words of a linked document, chosen by its exact, case-sensitive extension:
// ".doc" through the scratch file of programFolder (the text from byte 2560 up to the first
// NUL, kept to letters, digits, comma, full stop, CR, LF and space), ".txt" as it is; ".rtf"
// and any other extension are refused. The scratch file exists only during a ".doc" count and
// is gone afterwards, whatever the outcome; a count that fails or is cancelled changes nothing.
CountResult countLinkedFile(const QString& path, const QString& programFolder, ScratchFile::Wait wait,
                            const Progress& progress = {});

// The word count of a plain text file, read in pieces.
CountResult countwordtxt(const QString& path, const Progress& progress = {});

} // namespace inkhaven::wordcount
