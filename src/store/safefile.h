#pragma once

#include <QByteArray>
#include <QString>

namespace inkhaven::store {

// Replaces (or creates) the file at path with bytes, whole or not at all: the bytes go to a
// unique temporary file in the same folder, are flushed to the disk and the temporary file is
// renamed over path. A failure leaves any earlier file as it was and answers an error text
// that names the file; success answers the empty text.
QString writeFileSafely(const QString& path, const QByteArray& bytes);

} // namespace inkhaven::store
