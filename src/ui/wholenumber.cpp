#include "ui/wholenumber.h"

#include <QLineEdit>

namespace inkhaven::ui {
namespace {

// More digits than any whole number of the program holds.
constexpr int maxDigits = 18;

bool isMinus(QChar c, const QLocale& locale) {
    return c == QLatin1Char('-') || c == QChar(0x2212) || QString(c) == locale.negativeSign();
}

// The decimal separators that may begin a fraction: the locale's own, and the point or comma of
// other locales where it does not group thousands here.
bool isDecimalSeparator(QChar c, const QLocale& locale) {
    if (QString(c) == locale.decimalPoint())
        return true;
    return (c == QLatin1Char('.') || c == QLatin1Char(',')) && QString(c) != locale.groupSeparator();
}

bool isGroupSeparator(QChar c, const QLocale& locale) {
    const QString group = locale.groupSeparator();
    if (QString(c) == group)
        return true;
    // Locales that group with a (narrow) no-break space take a plain blank there too.
    return c == QLatin1Char(' ') && group.trimmed().isEmpty();
}

// Thousands separators only between groups of three digits: "1,234" but never "12,7".
bool wellGrouped(const QList<int>& groupLengths) {
    if (groupLengths.size() == 1)
        return true;
    if (groupLengths.front() < 1 || groupLengths.front() > 3)
        return false;
    for (qsizetype i = 1; i < groupLengths.size(); ++i)
        if (groupLengths[i] != 3)
            return false;
    return true;
}

} // namespace

WholeNumberReading readWholeNumber(const QString& text, const QLocale& locale, qint64 minimum, qint64 maximum) {
    using State = QValidator::State;
    // Blanks around the number are no part of it; a line break or a TAB pasted with it is.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    const QString trimmed = text.mid(from, to - from);
    qsizetype i = 0;
    const bool negative = !trimmed.isEmpty() && isMinus(trimmed[0], locale);
    if (negative) {
        if (minimum >= 0)
            return {State::Invalid};
        ++i;
    }
    // The whole part, in groups between thousands separators.
    QList<int> groups{0};
    qint64 value = 0;
    int digits = 0;
    bool separatorLast = false;
    for (; i < trimmed.size() && !isDecimalSeparator(trimmed[i], locale); ++i) {
        const QChar c = trimmed[i];
        if (c.isDigit()) {
            if (++digits > maxDigits)
                return {State::Invalid};
            value = value * 10 + c.digitValue();
            ++groups.back();
            separatorLast = false;
        } else if (isGroupSeparator(c, locale) && digits > 0 && !separatorLast) {
            groups << 0;
            separatorLast = true;
        } else {
            return {State::Invalid};
        }
    }
    // The fraction: digits only, dropped.
    const bool hasFraction = i < trimmed.size();
    for (++i; i < trimmed.size(); ++i)
        if (!trimmed[i].isDigit())
            return {State::Invalid};
    if (digits == 0)
        return {hasFraction ? State::Invalid : State::Intermediate};
    if (separatorLast || !wellGrouped(groups))
        return {State::Intermediate};
    if (negative)
        value = -value;
    if (value > maximum)
        return {value > 0 ? State::Invalid : State::Intermediate};
    if (value < minimum)
        // More digits can still reach a positive minimum; they only take a negative number further.
        return {value < 0 ? State::Invalid : State::Intermediate};
    return {State::Acceptable, value};
}

WholeNumberBox::WholeNumberBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State WholeNumberBox::validate(QString& input, int& /*pos*/) const {
    return readWholeNumber(input, locale(), minimum(), maximum()).state;
}

int WholeNumberBox::valueFromText(const QString& text) const {
    const WholeNumberReading reading = readWholeNumber(text, locale(), minimum(), maximum());
    return reading.state == QValidator::Acceptable ? int(reading.value) : value();
}

void WholeNumberBox::fixup(QString& /*input*/) const {}

void WholeNumberBox::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    const QString shown = textFromValue(value());
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
}

} // namespace inkhaven::ui
