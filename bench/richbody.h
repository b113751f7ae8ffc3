#pragma once

#include <QTextDocument>

namespace inkhaven::bench {

// An idea's body as an author might write a long one: prose in paragraphs of 300 to 900
// characters, runs of a few words each in one of the formats the idea toolbar makes (bold,
// italic, underline, fonts, sizes, colours, backgrounds), a link in one paragraph in five, a word
// outside ASCII now and then, and `pictures` pictures of 320x240 spread evenly. Always the same
// body for the same arguments.
void buildRichBody(QTextDocument& document, qsizetype textSize, int pictures);

} // namespace inkhaven::bench
