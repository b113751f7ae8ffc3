/*
 * Checks a record code before it becomes tree text: a leading blank or TAB, then any CR or LF,
 * then the stored length, in that order, so only the first problem found is answered.
 */
#include "tree/codecheck.h"

#include "tree/textlength.h"

namespace inkhaven::tree {

std::optional<QString> treeCodeProblem(const QString& code, int maxLength) {
    if (code.startsWith(QLatin1Char(' ')) || code.startsWith(QLatin1Char('\t')))
        return QStringLiteral("A code cannot begin with a blank or a TAB! Please remove them.");
    if (code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')))
        return QStringLiteral("A code cannot contain a line break! Please remove it.");
    return lengthProblem(QStringLiteral("Code"), code, maxLength);
}

std::optional<QString> lengthProblem(const QString& caption, const QString& text, int maxLength) {
    // The length is measured with storedLength rather than the string's size().
    if (tree::storedLength(text) <= maxLength)
        return std::nullopt;
    return QStringLiteral("%1 is too long! At most %2 characters can be stored.").arg(caption).arg(maxLength);
}

} // namespace inkhaven::tree
