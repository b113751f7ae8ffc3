#pragma once

#include <QObject>

class QWidget;

namespace inkhaven::ui {

// Typing into a date or time editor as on the desktop's own date pickers: where the editor would
// refuse a digit, Backspace or Delete because the cursor stands before a full section (the
// author clicked at the start of the day, say), the section is selected and the key replaces
// it. Everything else the editor does itself, including refusing what is no date.
class DateTyping : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every date and time editor under root.
    static void install(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool resending_ = false;
};

} // namespace inkhaven::ui
