/*
 * Implements a line edit for word counts that keeps the last acceptable number in value_. The
 * validator and follow read the text by the same rule, ui::readWholeNumber within the word-count
 * range. On leaving the edit, regroup or focusOutEvent write value_ back with thousands
 * separators.
 */
#include "book/numberedit.h"

#include "book/progress.h"
#include "ui/wholenumber.h"

#include <QValidator>

namespace inkhaven::book {
namespace {

class WordCountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        // The reading's own state decides what may be typed, so the validator and follow never
        // disagree about which text is acceptable.
        return ui::readWholeNumber(input, locale(), minWordCount, maxWordCount).state;
    }
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new WordCountValidator(this));
    // The author's digits are grouped once the edit is left.
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::regroup);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::follow);
}

void NumberEdit::follow(const QString& text) {
    // Blank text counts as 0 without being read.
    if (text.trimmed().isEmpty()) {
        value_ = 0;
        return;
    }
    const ui::WholeNumberReading reading = ui::readWholeNumber(text, locale(), minWordCount, maxWordCount);
    // A text that is not acceptable leaves value_ at the last good number, which focusOutEvent
    // shows again.
    if (reading.state == QValidator::Acceptable)
        value_ = reading.value;
}

qint64 NumberEdit::value() const { return value_; }

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    // An unfinished text ("12,7" where a comma groups thousands) is never bent into a number.
    if (!text().trimmed().isEmpty() && !hasAcceptableInput())
        setValue(value_);
    QLineEdit::focusOutEvent(event);
}

void NumberEdit::setValue(qint64 value) { setText(formatWholeNumber(value, locale())); }

void NumberEdit::regroup() {
    const QString grouped = formatWholeNumber(value(), locale());
    // The text is rewritten only when it differs, so an already grouped text causes no extra
    // textChanged, and an empty edit stays empty.
    if (!text().trimmed().isEmpty() && grouped != text())
        setText(grouped);
}

} // namespace inkhaven::book
