/*
 * Each call appends to one growing text and ends what it added with CR LF. memo() first passes the
 * text through memoLines, which turns every kind of line break into CR LF, and then ends it like
 * any other line.
 */
#include "store/recordtext.h"

namespace inkhaven::store {
namespace {
const QLatin1String lineEnd("\r\n");
} // namespace

RecordTextBuilder& RecordTextBuilder::line(const QString& text) {
    text_ += text;
    text_ += lineEnd;
    return *this;
}

RecordTextBuilder& RecordTextBuilder::line(const QString& label, const QString& value) {
    text_ += label;
    return line(value);
}

RecordTextBuilder& RecordTextBuilder::memo(const QString& text) { return line(memoLines(text)); }

QString RecordTextBuilder::memoLines(const QString& text) {
    QString lines;
    lines.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            // A CR followed by an LF counts as a single break, so the LF is skipped: "a\r\nb"
            // gives a, CR LF, b, with no empty line between them.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lines += lineEnd;
        } else if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            lines += lineEnd;
        } else {
            lines += c;
        }
    }
    return lines;
}

} // namespace inkhaven::store
