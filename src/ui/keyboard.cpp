#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolBar>

namespace inkhaven::ui {

void setShortcut(QAction* action, const QKeySequence& key) {
    // A text without its own hint shows the button's text; the key goes after either.
    QString hint = action->toolTip();
    if (hint.isEmpty())
        hint = action->text();
    action->setShortcut(key);
    action->setToolTip(hint + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

void reachToolBarsByTab(QWidget* root) {
    for (QToolBar* toolBar : root->findChildren<QToolBar*>())
        for (QAction* action : toolBar->actions())
            if (auto* button = qobject_cast<QAbstractButton*>(toolBar->widgetForAction(action)))
                button->setFocusPolicy(Qt::TabFocus);
}

} // namespace inkhaven::ui
