#include "ui/unsavedtyping.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace inkhaven::ui {
namespace {
QString valueOf(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(editor))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(editor))
        return rich->toHtml();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->text();
    return QString();
}
} // namespace

void UnsavedTyping::watch(std::initializer_list<QWidget*> editors) {
    for (QWidget* editor : editors)
        watch(editor);
}

void UnsavedTyping::watch(QWidget* editor) {
    editors_ << editor;
    remember();
}

void UnsavedTyping::remember() { remembered_ = values(); }

bool UnsavedTyping::changed() const { return values() != remembered_; }

QStringList UnsavedTyping::values() const {
    QStringList list;
    for (const QPointer<QWidget>& editor : editors_)
        list << (editor ? valueOf(editor) : QString());
    return list;
}

Prompter::Unsaved UnsavedTyping::ask(Prompter& prompter) {
    return prompter.unsavedChanges(QStringLiteral("The changes to this record are not saved. Save them?"));
}

} // namespace inkhaven::ui
