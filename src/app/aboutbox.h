#pragma once

#include <QDialog>

namespace inkhaven::app {

// The About box: white, fixed size, above other windows, shown without blocking.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace inkhaven::app
