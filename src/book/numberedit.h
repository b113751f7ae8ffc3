#pragma once

#include <QLineEdit>

namespace inkhaven::book {

// A right-aligned edit for a word count: whole numbers shown with the locale's thousands
// separators; typing accepts only what a word count can hold. An empty edit counts as 0.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    qint64 value() const;
    // Shows value with thousands separators (a change of text, as typing is).
    void setValue(qint64 value);

private:
    void regroup();
};

} // namespace inkhaven::book
