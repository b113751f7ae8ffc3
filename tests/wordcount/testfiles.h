#pragma once

#include <QByteArray>
#include <QString>

namespace inkhaven::wordcount::testing {

// Writes bytes to a file, making its folder; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// A Word document as the counter sees one: 2560 bytes of header (with words and NULs that
// must not count), then text.
QByteArray wordDocument(const QByteArray& text);

// The names in a folder, hidden ones included.
QStringList folderEntries(const QString& folder);

} // namespace inkhaven::wordcount::testing
