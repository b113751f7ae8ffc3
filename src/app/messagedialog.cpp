#include "app/messagedialog.h"

#include "ui/standardicon.h"

#include "ui_messagedialog.h"

namespace inkhaven::app {

MessageDialog::MessageDialog(Kind kind, QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::MessageDialog>()) {
    ui_->setupUi(this);
    setObjectName(kind == Kind::Information ? QStringLiteral("TForm4") : QStringLiteral("Tconfirm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setMinimumSize(267, 169);
    QFont font = ui_->messageLabel->font();
    font.setPixelSize(16);
    ui_->messageLabel->setFont(font);
    QFont buttonFont = ui_->okButton->font();
    buttonFont.setPixelSize(16);
    ui_->okButton->setFont(buttonFont);
    ui_->cancelButton->setFont(buttonFont);
    ui_->messageLabel->setAutoFillBackground(true);
    ui_->messageLabel->setBackgroundRole(QPalette::Button);
    // A button-coloured background would otherwise pick the button text colour for the message.
    ui_->messageLabel->setForegroundRole(QPalette::WindowText);
    // The picture is drawn when there is first a message to show: both boxes are made at
    // start-up and most runs never show one.
    icon_ =
        ui::standardIcon(kind == Kind::Information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion);
    ui_->cancelButton->setVisible(kind == Kind::Confirmation);
    connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::setMessage(ui::Prompter::Tone tone, const QString& text) {
    if (ui_->iconLabel->pixmap().isNull())
        ui_->iconLabel->setPixmap(icon_.pixmap(32, 32));
    QPalette palette = ui_->messageLabel->palette();
    palette.setColor(QPalette::WindowText, tone == ui::Prompter::Tone::Refusal ? Qt::red : Qt::blue);
    ui_->messageLabel->setPalette(palette);
    ui_->messageLabel->setText(text);
    ui_->messageLabel->setAccessibleDescription(text);
    adjustSize();
}

QString MessageDialog::messageText() const { return ui_->messageLabel->text(); }

} // namespace inkhaven::app
