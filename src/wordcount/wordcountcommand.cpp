#include "wordcount/wordcountcommand.h"

#include "wordcount/filecount.h"

#include <QTextStream>

namespace inkhaven::wordcount {

int wordcountCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1 || arguments.first().isEmpty()) {
        err << "usage: inkhaven wordcount FILE\n";
        return 64;
    }
    // A script may count while the window, or another script, counts too: wait for the
    // scratch file instead of failing.
    const CountResult counted = countLinkedFile(arguments.first(), programFolder, ScratchFile::Wait::Yes);
    switch (counted.status) {
    case CountResult::Status::Counted:
        out << counted.words << "\n";
        return 0;
    case CountResult::Status::RtfNotSupported:
        err << rtfNotSupportedText() << "\n";
        return 2;
    case CountResult::Status::UnknownFormat:
        err << unknownFormatText() << "\n";
        return 2;
    case CountResult::Status::Failed:
    case CountResult::Status::NoLink:
    case CountResult::Status::Cancelled:
        break;
    }
    err << "inkhaven wordcount: " << counted.error << "\n";
    return 1;
}

} // namespace inkhaven::wordcount
