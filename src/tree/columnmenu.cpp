#include "tree/columnmenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace inkhaven::tree {

QMenu* makeColumnMenu(const QList<QList<QAction*>>& columns, QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto* panel = new QWidget(menu);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(8);
    for (const QList<QAction*>& column : columns) {
        auto* layout = new QVBoxLayout;
        layout->setSpacing(0);
        for (QAction* action : column) {
            auto* button = new QToolButton(panel);
            button->setDefaultAction(action);
            button->setObjectName(action->objectName() + QStringLiteral("Button"));
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 12px;"));
            QObject::connect(button, &QToolButton::triggered, menu, &QMenu::close);
            layout->addWidget(button);
        }
        layout->addStretch();
        row->addLayout(layout);
    }
    auto* item = new QWidgetAction(menu);
    item->setDefaultWidget(panel);
    menu->addAction(item);
    return menu;
}

} // namespace inkhaven::tree
