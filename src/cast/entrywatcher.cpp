/*
 * Filters each watched editor's events and emits entered on a focus-in by mouse, Tab, Backtab or
 * shortcut.
 */
#include "cast/entrywatcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace inkhaven::cast {

void EntryWatcher::watch(QWidget* editor) { editor->installEventFilter(this); }

bool EntryWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            Q_EMIT entered();
            break;
        default:
            break;
        }
    }
    // Nothing is filtered out, so the editor still receives the focus whatever the reason.
    return QObject::eventFilter(watched, event);
}

} // namespace inkhaven::cast
