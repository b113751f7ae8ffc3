#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QToolBar;
class QWidget;

namespace inkhaven::ui {

// The keys of the commands every page shares, so that one key means one thing on every page.
// A command's key acts only while its button shows (on the page that is showing).
namespace keys {
inline const QKeySequence createNew{QKeyCombination(Qt::CTRL, Qt::Key_N)};
// A record one level down: a sub plot, a scene.
inline const QKeySequence createBelow{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_N)};
inline const QKeySequence remove{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_D)};
inline const QKeySequence save{QKeyCombination(Qt::CTRL, Qt::Key_S)};
inline const QKeySequence copy{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_C)};
inline const QKeySequence link{QKeyCombination(Qt::CTRL, Qt::Key_L)};
inline const QKeySequence removeLink{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_L)};
inline const QKeySequence addToList{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_A)};
inline const QKeySequence removeFromList{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_R)};
inline const QKeySequence create{QKeyCombination(Qt::CTRL, Qt::Key_R)};
} // namespace keys

// Gives a command its key and names the key after the command's hint, "Create New (Ctrl+N)".
void setShortcut(QAction* action, const QKeySequence& key);

// The buttons of every toolbar under root take part in the Tab order, so that each command
// can be reached and pressed (Space) without the mouse.
void reachToolBarsByTab(QWidget* root);

} // namespace inkhaven::ui
