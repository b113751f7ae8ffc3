/*
 * Maps each watched editor and every widget inside it back to the editor, filters their focus
 * events and turns them into entered and left signals by focus reason. Moving focus between two
 * widgets of the same editor can emit left and then entered for that editor when the reasons
 * qualify. Events are never consumed.
 */
#include "ui/entrywatcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace inkhaven::ui {
namespace {

// Every other reason, such as ActiveWindow, Popup, MenuBar or Other, counts as no entry.
bool isEntry(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

bool isLeaving(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

void EntryWatcher::watch(QWidget* editor) {
    // Inner widgets are collected once, now; widgets added to the editor later are not watched.
    editorOf_.insert(editor, editor);
    editor->installEventFilter(this);
    for (QWidget* inner : editor->findChildren<QWidget*>()) {
        editorOf_.insert(inner, editor);
        inner->installEventFilter(this);
    }
}

void EntryWatcher::watch(std::initializer_list<QWidget*> editors) {
    for (QWidget* editor : editors)
        watch(editor);
}

bool EntryWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (QWidget* editor = editorOf_.value(watched)) {
            if (event->type() == QEvent::FocusIn && isEntry(reason))
                Q_EMIT entered(editor);
            else if (event->type() == QEvent::FocusOut && isLeaving(reason))
                Q_EMIT left(editor);
        }
    }
    // The base eventFilter returns false, so focus events still reach the widgets.
    return QObject::eventFilter(watched, event);
}

} // namespace inkhaven::ui
