#pragma once

#include <QLocale>
#include <QSpinBox>
#include <QValidator>

namespace inkhaven::ui {

// What a whole-number editor makes of its text, by the one rule of every such editor: digits
// with the locale's thousands separators where they belong, a minus sign in front where the
// editor takes negative numbers, and a fraction after a decimal point, which is dropped ("12.7"
// is 12, never 127). A separator out of place (another locale's, as "12,7" where a comma groups
// thousands) leaves the text unfinished: the editor keeps its last value. Letters, other signs,
// line breaks and more digits than the range holds are refused.
struct WholeNumberReading {
    QValidator::State state = QValidator::Invalid;
    qint64 value = 0; // meaningful when state is Acceptable
};
WholeNumberReading readWholeNumber(const QString& text, const QLocale& locale, qint64 minimum, qint64 maximum);

// The number box of every page: a spin box that reads what is typed or pasted by that rule.
class WholeNumberBox : public QSpinBox {
    Q_OBJECT
public:
    explicit WholeNumberBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    // A text the rule does not accept is never bent into a number: the box keeps its value.
    void fixup(QString& input) const override;
    // Left, the box shows the number it holds: a dropped fraction or an unfinished text goes.
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace inkhaven::ui
