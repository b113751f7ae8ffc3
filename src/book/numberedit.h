#pragma once

#include <QLineEdit>

namespace inkhaven::book {

// A right-aligned edit for a word count: whole numbers shown with the locale's thousands
// separators; typing follows the rule of every whole-number editor (ui::readWholeNumber). An
// empty edit counts as 0; a text left unfinished keeps the last number and shows it again.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    qint64 value() const;
    // Shows value with thousands separators (a change of text, as typing is).
    void setValue(qint64 value);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void regroup();
    void follow(const QString& text);

    qint64 value_ = 0;
};

} // namespace inkhaven::book
