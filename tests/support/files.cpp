/*
 * Reads and writes whole files for tests; an unreadable file gives a marker value, and a failed
 * write stops the test.
 */
#include "support/files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace inkhaven::testing {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write fails too, because the byte count must match exactly.
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

} // namespace inkhaven::testing
