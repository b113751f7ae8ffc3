#pragma once

#include <QString>

namespace inkhaven::tree {

// The length of a text as the database counts it in a length check: characters (code points),
// not the UTF-16 units a QString counts, so an emoji counts once.
int storedLength(const QString& text);

// The longest beginning of text that holds at most maxLength characters and ends between two
// characters the author sees as separate: never inside a surrogate pair, and never between a
// letter and its accents or an emoji and its modifiers.
QString cutToLength(const QString& text, int maxLength);

} // namespace inkhaven::tree
