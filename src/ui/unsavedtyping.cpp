/*
 * Keeps a snapshot of what a set of editors show and compares against it to tell whether anything
 * was typed since. Each editor's value is read as text by valueOf; spin boxes also have their
 * value stored as a QVariant, since their text alone does not restore them. remember takes both
 * snapshots, changed compares fresh texts with the remembered ones, and restore writes the
 * remembered state back. settle is the single question put to the author when typing would be
 * lost.
 */
#include "ui/unsavedtyping.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace inkhaven::ui {
namespace {
// A plain memo is read as plain text and a rich one as HTML, so a formatting change counts too. An
// editor of no listed kind reads as an empty text and never counts as changed.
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

// The spin boxes keep their value apart from its text (a date editor its time of day, a number
// box its range): they are given back the value, the other editors their text.
const char* restoredProperty(const QWidget* editor) {
    // Checked before QAbstractSpinBox, because a QDateTimeEdit is also one.
    if (qobject_cast<const QDateTimeEdit*>(editor))
        return "dateTime";
    if (qobject_cast<const QAbstractSpinBox*>(editor))
        return "value";
    return nullptr;
}

void restoreValue(QWidget* editor, const QString& text, const QVariant& value) {
    if (const char* property = restoredProperty(editor)) {
        editor->setProperty(property, value);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        rich->setHtml(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A fixed list can only select an item whose text matches; an editable one takes the text
        // as typed.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    }
}
} // namespace

void UnsavedTyping::watch(std::initializer_list<QWidget*> editors) {
    for (QWidget* editor : editors)
        watch(editor);
}

void UnsavedTyping::watch(QWidget* editor) {
    // Every editor is remembered anew, so changed() is false right after a watch.
    editors_ << editor;
    remember();
}

void UnsavedTyping::remember() {
    remembered_ = values();
    rememberedValues_.clear();
    // rememberedValues_ runs parallel to editors_ by index. An editor already deleted gives an
    // empty text and an invalid value.
    for (const QPointer<QWidget>& editor : editors_) {
        const char* property = editor ? restoredProperty(editor) : nullptr;
        rememberedValues_ << (property ? editor->property(property) : QVariant());
    }
}

// Compares the whole lists, so one differing editor is enough.
bool UnsavedTyping::changed() const { return values() != remembered_; }

// Runs at most three rounds, and none once nothing differs. Only editors that differ are written,
// so one that is already right raises no change signal. value(i) gives an invalid QVariant past
// the end of rememberedValues_.
void UnsavedTyping::restore() {
    // An editor given back its value may move another one along (a start date its end): a
    // second round puts back what the first one moved.
    for (int round = 0; round < 3 && changed(); ++round)
        for (qsizetype i = 0; i < editors_.size() && i < remembered_.size(); ++i)
            if (QWidget* editor = editors_.at(i); editor && valueOf(editor) != remembered_.at(i))
                restoreValue(editor, remembered_.at(i), rememberedValues_.value(i));
}

QStringList UnsavedTyping::values() const {
    QStringList list;
    for (const QPointer<QWidget>& editor : editors_)
        list << (editor ? valueOf(editor) : QString());
    return list;
}

// Stay, and any answer the switch does not list, fall through to false; Save passes on save's own
// answer.
bool UnsavedTyping::settle(Prompter& prompter, const std::function<bool()>& save,
                           const std::function<void()>& discard) {
    switch (prompter.unsavedChanges(QStringLiteral("The changes to this record are not saved. Save them?"))) {
    case Prompter::Unsaved::Save:
        return save();
    case Prompter::Unsaved::Discard:
        discard();
        return true;
    case Prompter::Unsaved::Stay:
        break;
    }
    return false;
}

} // namespace inkhaven::ui
