#include "wordcount/wordcountcommand.h"

#include <QTextStream>

namespace inkhaven::wordcount {

int wordcountCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err) {
    Q_UNUSED(arguments);
    Q_UNUSED(programFolder);
    Q_UNUSED(out);
    err << "wordcount is not available yet\n";
    return 1;
}

} // namespace inkhaven::wordcount
