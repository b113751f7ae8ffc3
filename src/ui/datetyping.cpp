/*
 * An event filter on each date or time editor retries a refused section key on the whole section.
 * install gives each editor one filter object as its child and skips an editor that already has
 * one. eventFilter first sends a copy of the key to the editor. If text and cursor are unchanged
 * afterwards, it selects the section at the cursor and sends the key once more, then swallows the
 * original. resending_ lets these copies pass through the filter untouched.
 */
#include "ui/datetyping.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace inkhaven::ui {
namespace {

bool isSectionKey(const QKeyEvent* key) {
    // Keys with Ctrl, Alt or Meta stay with the editor; Shift does not disqualify a digit.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    const QString text = key->text();
    return text.size() == 1 && text.front().isDigit();
}

// Any letter or digit belongs to a section; separators such as '/', ':' or a space end it.
bool inSection(QChar c) { return c.isLetterOrNumber(); }

// Selects the section at the cursor: the one that begins there, or else the one it ends.
bool selectSectionAt(QLineEdit* line) {
    const QString text = line->text();
    int start = line->cursorPosition();
    // For "24/12/2000" with the cursor at 2, on the '/', start steps back to 1, the '4', and the
    // selection becomes "24"; a cursor at the very end steps back to the last character and
    // selects "2000".
    if (start < text.size() && !inSection(text.at(start)) && start > 0)
        --start;
    if (start >= text.size() && start > 0)
        --start;
    // Fails on empty text or when the cursor has no letter or digit on either side; the first
    // resend then stands alone.
    if (start < 0 || start >= text.size() || !inSection(text.at(start)))
        return false;
    int end = start;
    while (start > 0 && inSection(text.at(start - 1)))
        --start;
    while (end < text.size() && inSection(text.at(end)))
        ++end;
    line->setSelection(start, end - start);
    return true;
}

} // namespace

void DateTyping::install(QWidget* root) {
    for (QDateTimeEdit* editor : root->findChildren<QDateTimeEdit*>()) {
        // Only direct children count, so calling install again on the same root adds no second
        // filter.
        if (editor->findChild<DateTyping*>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        editor->installEventFilter(new DateTyping(editor));
    }
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event) {
    // While resending_, the copies sent below reach the editor unfiltered; returning false hands
    // every other event on unchanged.
    if (resending_ || event->type() != QEvent::KeyPress)
        return false;
    auto* editor = qobject_cast<QDateTimeEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* line = editor ? editor->findChild<QLineEdit*>() : nullptr;
    // A key with text already selected is left to the editor, as is any key that is no digit,
    // Backspace or Delete.
    if (!line || editor->isReadOnly() || line->hasSelectedText() || !isSectionKey(key))
        return false;
    // The editor tries the key first; only a key it refused goes again to the whole section.
    const QString before = line->text();
    const int cursor = line->cursorPosition();
    resending_ = true;
    // A copy is sent instead of the original event, and the original is then swallowed by
    // returning true.
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(editor, &again);
    // Unchanged text and cursor are taken as the editor's refusal; only then is the section
    // selected, and the second copy replaces the selection.
    if (line->text() == before && line->cursorPosition() == cursor && selectSectionAt(line)) {
        QKeyEvent once(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(editor, &once);
    }
    resending_ = false;
    return true;
}

} // namespace inkhaven::ui
