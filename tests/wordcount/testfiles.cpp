/*
 * Helpers for the word-count tests: writeFile makes the parent folders and fails the calling test
 * on any error, wordDocument puts text behind a fixed 2560-byte header, and folderEntries lists a
 * folder's names, hidden ones included.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace inkhaven::wordcount::testing {

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray wordDocument(const QByteArray& text) {
    QByteArray header;
    // The explicit size of 20 keeps the embedded NUL, which the plain literal constructor would
    // stop at.
    const QByteArray junk("header words\0 here\r\n", 20);
    while (header.size() < 2560)
        header += junk;
    header.truncate(2560);
    return header + text;
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace inkhaven::wordcount::testing
