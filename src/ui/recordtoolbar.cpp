/*
 * Gives the four standard record actions their theme icons and shortcuts, then moves them between
 * three states (browse, edit, empty) through set(), which also switches the page's extra Create
 * New actions. Browse and empty also switch the record actions, while edit leaves them as they
 * are. The state lives only in the actions' enabled flags, and the constructor starts in empty.
 */
#include "ui/recordtoolbar.h"

#include "ui/keyboard.h"
#include "ui/standardicon.h"

#include <QAction>
#include <QToolBar>

namespace inkhaven::ui {

RecordToolBar::RecordToolBar(QToolBar* toolBar, QAction* createNew, QAction* remove, QAction* save, QAction* copy)
    : QObject(toolBar), createNew_(createNew), remove_(remove), save_(save), copy_(copy) {
    createNew->setIcon(themeIcon(QStringLiteral("document-new")));
    remove->setIcon(themeIcon(QStringLiteral("edit-delete")));
    save->setIcon(themeIcon(QStringLiteral("document-save")));
    copy->setIcon(themeIcon(QStringLiteral("edit-copy")));
    setShortcut(createNew, keys::createNew);
    setShortcut(remove, keys::remove);
    setShortcut(save, keys::save);
    setShortcut(copy, keys::copy);
    // Icons with their hints; each button's text is its accessible name.
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The window's initial state: only "Create New" can act.
    empty();
}

void RecordToolBar::addRecordAction(QAction* action) {
    recordActions_ << action;
    // An action added later copies Delete's flag, which is on exactly in browse, so it joins
    // whatever state the toolbar is in.
    action->setEnabled(remove_->isEnabled());
}

void RecordToolBar::addCreateAction(QAction* action) {
    createActions_ << action;
    // Copies Create New's flag, so it matches the current state.
    action->setEnabled(createNew_->isEnabled());
}

void RecordToolBar::browse() {
    set(true, true, false);
    for (QAction* action : std::as_const(recordActions_))
        action->setEnabled(true);
}

void RecordToolBar::edit() { set(false, false, true); }

void RecordToolBar::empty() {
    set(true, false, false);
    for (QAction* action : std::as_const(recordActions_))
        action->setEnabled(false);
}

// Read back from Save's flag, so anything that enables Save also changes this answer.
bool RecordToolBar::isEditing() const { return save_->isEnabled(); }

void RecordToolBar::set(bool createNew, bool remove, bool save) {
    createNew_->setEnabled(createNew);
    for (QAction* action : std::as_const(createActions_))
        action->setEnabled(createNew);
    remove_->setEnabled(remove);
    save_->setEnabled(save);
}

} // namespace inkhaven::ui
