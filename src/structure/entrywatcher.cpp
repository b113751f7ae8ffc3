/*
 * Maps each watched editor and every widget inside it to that editor, then reads their focus
 * events without consuming any. Focus that comes or goes for reasons other than window activation,
 * a popup or the menu bar is passed on as `entered` or `left` for the owning editor. A focus-in
 * caused by the program itself is not passed on.
 */
#include "structure/entrywatcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace inkhaven::structure {

void EntryWatcher::watch(QWidget* editor) {
    editorOf_.insert(editor, editor);
    editor->installEventFilter(this);
    // Inner widgets are mapped to the outer editor, so focus in a drop-down's text field reports
    // the drop-down itself. The search runs only once: children added later are not watched.
    for (QWidget* inner : editor->findChildren<QWidget*>()) {
        editorOf_.insert(inner, editor);
        inner->installEventFilter(this);
    }
}

bool EntryWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byAuthor = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                              reason != Qt::MenuBarFocusReason;
        QWidget* editor = editorOf_.value(watched);
        if (editor && byAuthor) {
            if (event->type() == QEvent::FocusIn) {
                // The program moving the focus (a refused save giving it back) is not an entry.
                if (reason != Qt::OtherFocusReason)
                    Q_EMIT entered(editor);
            } else {
                Q_EMIT left(editor);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace inkhaven::structure
