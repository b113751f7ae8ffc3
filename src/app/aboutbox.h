#pragma once

#include <QDialog>

class QLabel;

namespace inkhaven::app {

// The About box: white, fixed size, above other windows, shown without blocking.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

private:
    QLabel* picture_ = nullptr;
};

} // namespace inkhaven::app
