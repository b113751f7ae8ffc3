#pragma once

#include <QByteArray>
#include <QString>

namespace inkhaven::testing {

// The whole content of a file; "<unreadable>" when it cannot be read, so comparisons fail.
QByteArray readBytes(const QString& path);
// Makes path hold exactly bytes; fails the test when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace inkhaven::testing
