#pragma once

#include "ui/filling.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {

// Ties an editor to a column of a table view: it always shows the current row's value, and
// what the author types goes into the row's edit buffer (the row's edit begins with the first
// change). Values the program puts into the editor are not edits.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(QLineEdit* editor, store::TableView& view, const QString& column);
    FieldBinding(QPlainTextEdit* editor, store::TableView& view, const QString& column);

    // Shows the current row's value again.
    void refresh();

private:
    void connectView();
    void writeBack(const QString& text);
    QString editorText() const;
    void setEditorText(const QString& text);

    QPointer<QLineEdit> line_;
    QPointer<QPlainTextEdit> plain_;
    store::TableView& view_;
    QString column_;
    int columnIndex_;
    Filling filling_;
};

// Creates a binding owned by the editor.
FieldBinding* bindField(QLineEdit* editor, store::TableView& view, const QString& column);
FieldBinding* bindField(QPlainTextEdit* editor, store::TableView& view, const QString& column);

} // namespace inkhaven::ui
