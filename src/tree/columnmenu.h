#pragma once

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace inkhaven::tree {

// A pop-up menu whose commands stand in columns side by side, as a tree's menu of record
// commands beside its commands that arrange the tree. Each command is a button that triggers
// its action and closes the menu; the actions keep their names, texts and enabled states, so
// the page switches them as it would switch menu items.
QMenu* makeColumnMenu(const QList<QList<QAction*>>& columns, QWidget* parent);

} // namespace inkhaven::tree
