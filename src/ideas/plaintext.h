#pragma once

#include <QString>

class QTextDocument;

namespace inkhaven::ideas {

// The body as plain text, as a record text shows it: paragraphs and line breaks as "\n",
// no-break spaces as spaces, pictures left out.
QString plainText(const QTextDocument& document);

} // namespace inkhaven::ideas
