#pragma once

#include "ui/prompter.h"

#include <QDialog>
#include <QIcon>

namespace Ui {
class MessageDialog;
}

namespace inkhaven::app {

// The information box (OK) and the confirmation box (OK and Cancel): an icon, a centred
// wrapping message in red or blue, bold Arial. Closing by the frame answers Cancel.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Information, Confirmation };
    MessageDialog(Kind kind, QWidget* parent = nullptr);
    ~MessageDialog() override;

    // subject, when given, names what a question is about for a screen reader.
    void setMessage(ui::Prompter::Tone tone, const QString& text, const QString& subject = QString());
    QString messageText() const;
    // What a screen reader announces the box as.
    QString caption() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    std::unique_ptr<Ui::MessageDialog> ui_;
    QIcon icon_;
    ui::Prompter::Tone tone_ = ui::Prompter::Tone::Information;
};

} // namespace inkhaven::app
