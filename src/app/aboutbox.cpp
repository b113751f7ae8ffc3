#include "app/aboutbox.h"

#include "ui_aboutbox.h"

namespace inkhaven::app {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    Ui::AboutBox ui;
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui.Button1, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace inkhaven::app
