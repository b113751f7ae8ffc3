#pragma once

#include <QValidator>

class QLineEdit;
class QWidget;

namespace inkhaven::ui {

// Keeps a line edit's text within the characters its column holds, counted as the database
// counts them. Text typed or pasted beyond the limit is cut at a whole character (an emoji is
// never split into half a pair that would be stored as '?'), and the cut is said (textCut).
class LengthLimit : public QValidator {
    Q_OBJECT
public:
    LengthLimit(int maxLength, QObject* parent = nullptr);
    int maxLength() const { return maxLength_; }
    State validate(QString& input, int& pos) const override;

Q_SIGNALS:
    void textCut(int maxLength);

private:
    int maxLength_;
};

// The text said beside an editor whose text was cut.
QString textCutNotice(int maxLength);

// Limits the editor to maxLength characters by the rule above; a cut is said beside the editor.
LengthLimit* limitLength(QLineEdit* editor, int maxLength);
// Every line edit within root whose layout gives it a length limit (and that has no rule of its
// own) follows the rule above instead of Qt's cut at a UTF-16 unit.
void limitLineLengths(QWidget* root);

} // namespace inkhaven::ui
