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

    void setMessage(ui::Prompter::Tone tone, const QString& text);
    QString messageText() const;

private:
    std::unique_ptr<Ui::MessageDialog> ui_;
    QIcon icon_;
};

} // namespace inkhaven::app
