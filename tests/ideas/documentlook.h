#pragma once

#include <QString>

class QTextDocument;

namespace inkhaven::ideas::testing {

// What the author sees of a document, as text: one line per paragraph with its alignment and
// indents, then its runs of characters with every property resolved against the document's
// default font (so that "size not set" and "size set to the default" look alike), pictures by
// a hash of their stored bytes and their shown size.
QString documentLook(const QTextDocument& document);

} // namespace inkhaven::ideas::testing
