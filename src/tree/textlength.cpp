/*
 * Counts text in code points and cuts it only at grapheme boundaries. cutToLength walks the
 * clusters with QTextBoundaryFinder, keeping whole clusters while their summed storedLength stays
 * within the limit.
 */
#include "tree/textlength.h"

#include <QTextBoundaryFinder>

namespace inkhaven::tree {

int storedLength(const QString& text) {
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++length;
    }
    return length;
}

QString cutToLength(const QString& text, int maxLength) {
    if (storedLength(text) <= maxLength)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int length = 0;
    // From one boundary between what the author sees as characters to the next.
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        length += storedLength(text.mid(end, next - end));
        // A cluster that would pass the limit is dropped whole, never split.
        if (length > maxLength)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace inkhaven::tree
