#pragma once

#include "ui/filling.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QPlainTextEdit;

namespace inkhaven::store {
class TableView;
}
namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::custom {

// A text box over a stored tree text of the current row. What the author types goes into the
// row only while it reads as a tree; a text that does not is kept in the box, not written, and
// named with its bad line when the author leaves the box or moves on with the navigator.
class TreeTextBox : public QObject {
    Q_OBJECT
public:
    TreeTextBox(QPlainTextEdit* box, store::TableView& view, const QString& column, const QString& treeName,
                ui::Prompter& prompter);

    // True when the box holds nothing unwritten; otherwise says which line is wrong.
    bool checkWritten();
    // Shows the row's stored text again, dropping what was not written.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void authorChanged();

    QPointer<QPlainTextEdit> box_;
    store::TableView& view_;
    QString column_;
    QString treeName_;
    ui::Prompter& prompter_;
    ui::Filling filling_;
    bool unwritten_ = false;
};

} // namespace inkhaven::custom
