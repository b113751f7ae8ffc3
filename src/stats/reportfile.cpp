/*
 * Rebuilds a report's text line by line with CR LF endings using treeTextLines, encodes it as
 * UTF-8, and hands the bytes to store::writeFile.
 */
#include "stats/reportfile.h"

#include "store/safefile.h"
#include "tree/treetext.h"

namespace inkhaven::stats {

QByteArray reportFileBytes(const QString& text) {
    QString lines;
    lines.reserve(text.size() + text.size() / 16);
    for (QStringView line : tree::treeTextLines(text)) {
        lines += line;
        lines += QStringLiteral("\r\n");
    }
    return lines.toUtf8();
}

QString saveReportFile(const QString& path, const QString& text) {
    return store::writeFile(path, reportFileBytes(text));
}

} // namespace inkhaven::stats
