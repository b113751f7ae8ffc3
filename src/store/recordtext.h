#pragma once

#include <QString>

namespace inkhaven::store {

// Builds the plain text that "Copy record data to clipboard" puts on the clipboard: one item a
// line, every line ended by CR LF.
//
// A memo (a multi-line text: a synopsis, a description, a note) keeps its own lines. One rule
// says where they end, whatever the text came from: CR LF, a lone CR, a lone LF, U+2028 (line
// separator) and U+2029 (paragraph separator) each end a line, and every one of them becomes
// CR LF. The memo is then ended like any other item, so an empty memo gives one empty line and
// a memo that ends with a line break gives an empty last line.
class RecordTextBuilder {
public:
    // A line of its own: a caption, or a label followed by its value.
    RecordTextBuilder& line(const QString& text);
    RecordTextBuilder& line(const QString& label, const QString& value);
    // A memo's lines, each ended by CR LF.
    RecordTextBuilder& memo(const QString& text);

    QString text() const { return text_; }

    // The memo's line breaks, by the rule above, as CR LF (no CR LF added at the end).
    static QString memoLines(const QString& text);

private:
    QString text_;
};

} // namespace inkhaven::store
