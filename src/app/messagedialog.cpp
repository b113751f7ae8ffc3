#include "app/messagedialog.h"

#include "ui/readablecolour.h"
#include "ui/standardicon.h"

#include "ui_messagedialog.h"

#include <QEvent>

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
    // The message is text on the palette's text background, so that its fixed colour can be made
    // readable on a dark palette as on a light one.
    ui_->messageLabel->setAutoFillBackground(true);
    ui_->messageLabel->setBackgroundRole(QPalette::Base);
    ui_->messageLabel->setForegroundRole(QPalette::WindowText);
    ui_->messageLabel->setContentsMargins(6, 6, 6, 6);
    // A screen reader names the box by its caption and reads the message as its text; the box
    // itself shows no title.
    setAccessibleName(kind == Kind::Information ? QStringLiteral("Information") : QStringLiteral("Confirmation"));
    // The picture is drawn when there is first a message to show: both boxes are made at
    // start-up and most runs never show one.
    icon_ =
        ui::standardIcon(kind == Kind::Information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion);
    ui_->cancelButton->setVisible(kind == Kind::Confirmation);
    connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::setMessage(ui::Prompter::Tone tone, const QString& text, const QString& subject) {
    if (ui_->iconLabel->pixmap().isNull())
        ui_->iconLabel->setPixmap(icon_.pixmap(32, 32));
    tone_ = tone;
    applyColours();
    // The label is read by its text; the box's description is the message, with what it is
    // about when the question names a record only there.
    ui_->messageLabel->setText(text);
    ui_->messageLabel->setAccessibleDescription(subject);
    setAccessibleDescription(subject.isEmpty() ? text : text + QLatin1Char('\n') + subject);
    adjustSize();
}

QString MessageDialog::messageText() const { return ui_->messageLabel->text(); }

QString MessageDialog::caption() const { return accessibleName(); }

void MessageDialog::applyColours() {
    const QColor fixed = tone_ == ui::Prompter::Tone::Refusal ? QColor(Qt::red) : QColor(Qt::blue);
    QPalette palette = ui_->messageLabel->palette();
    palette.setColor(QPalette::WindowText, ui::readableOn(fixed, palette.color(QPalette::Base)));
    ui_->messageLabel->setPalette(palette);
}

void MessageDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The desktop may switch between a light and a dark palette while the program runs.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

} // namespace inkhaven::app
