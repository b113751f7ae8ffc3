#include "app/aboutbox.h"

#include "ui_aboutbox.h"

namespace inkhaven::app {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    Ui::AboutBox ui;
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui.Button1, &QPushButton::clicked, this, &QDialog::close);
    picture_ = ui.Image1;
}

void AboutBox::setVisible(bool visible) {
    // The box is made at start-up but seldom opened: its picture is read when it is first shown,
    // before the fixed size is worked out.
    if (visible && picture_->pixmap().isNull())
        picture_->setPixmap(QPixmap(QStringLiteral(":/inkhaven/about.png")));
    QDialog::setVisible(visible);
}

} // namespace inkhaven::app
