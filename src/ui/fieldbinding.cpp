#include "ui/fieldbinding.h"

#include "store/tableview.h"
#include "ui/typedtext.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace inkhaven::ui {

FieldBinding::FieldBinding(QLineEdit* editor, store::TableView& view, const QString& column)
    : QObject(editor), line_(editor), view_(view), column_(column), columnIndex_(view.columnIndex(column)) {
    Q_ASSERT(columnIndex_ >= 0);
    // textEdited fires for the author's typing only, never for setText.
    connect(editor, &QLineEdit::textEdited, this, &FieldBinding::writeBack);
    connectView();
}

FieldBinding::FieldBinding(QPlainTextEdit* editor, store::TableView& view, const QString& column)
    : QObject(editor), plain_(editor), view_(view), column_(column), columnIndex_(view.columnIndex(column)) {
    Q_ASSERT(columnIndex_ >= 0);
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_.active())
            writeBack(editorText());
    });
    connectView();
}

void FieldBinding::connectView() {
    connect(&view_, &store::TableView::currentRowChanged, this, &FieldBinding::refresh);
    connect(&view_, &store::TableView::resetDone, this, &FieldBinding::refresh);
    connect(&view_, &store::TableView::stateChanged, this, &FieldBinding::refresh);
    connect(&view_, &store::TableView::valueChanged, this, [this](int column) {
        if (column == columnIndex_)
            refresh();
    });
    refresh();
}

void FieldBinding::writeBack(const QString& text) {
    if (filling_.active())
        return;
    bool written = false;
    {
        // Beginning the row's edit announces the state before the value is in the buffer; showing
        // the buffer then would put back the old text and move the cursor while the author types.
        const Filling::Scope writing(filling_);
        written = view_.setValue(column_, text);
    }
    if (!written)
        refresh(); // nothing to write into (no row, closed view): show what is stored
}

QString FieldBinding::editorText() const {
    if (line_)
        return line_->text();
    return plain_ ? typedText(plain_) : QString();
}

void FieldBinding::setEditorText(const QString& text) {
    if (line_) {
        line_->setText(text);
        line_->setCursorPosition(0);
    } else if (plain_) {
        plain_->setPlainText(text);
    }
}

void FieldBinding::refresh() {
    if (filling_.active())
        return;
    const QString stored = view_.value(columnIndex_).toString();
    if (editorText() == stored)
        return;
    const Filling::Scope filling(filling_);
    setEditorText(stored);
}

FieldBinding* bindField(QLineEdit* editor, store::TableView& view, const QString& column) {
    return new FieldBinding(editor, view, column);
}

FieldBinding* bindField(QPlainTextEdit* editor, store::TableView& view, const QString& column) {
    return new FieldBinding(editor, view, column);
}

} // namespace inkhaven::ui
