#include "book/numberedit.h"

#include "book/progress.h"

#include <QValidator>

namespace inkhaven::book {
namespace {

class WholeNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        const QString trimmed = input.trimmed();
        if (trimmed.isEmpty() || trimmed == locale().negativeSign() || trimmed == QStringLiteral("-"))
            return Intermediate;
        return parseWholeNumber(input, locale()) ? Acceptable : Invalid;
    }
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new WholeNumberValidator(this));
    // The author's digits are grouped once the edit is left.
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::regroup);
}

qint64 NumberEdit::value() const { return parseWholeNumber(text(), locale()).value_or(0); }

void NumberEdit::setValue(qint64 value) { setText(formatWholeNumber(value, locale())); }

void NumberEdit::regroup() {
    const QString grouped = formatWholeNumber(value(), locale());
    if (!text().trimmed().isEmpty() && grouped != text())
        setText(grouped);
}

} // namespace inkhaven::book
