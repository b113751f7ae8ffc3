#include "cast/recordtoolbar.h"

#include "app/standardicon.h"

#include <QAction>
#include <QToolBar>

namespace inkhaven::cast {

RecordToolBar::RecordToolBar(QToolBar* toolBar, QAction* createNew, QAction* remove, QAction* save, QAction* copy)
    : QObject(toolBar), createNew_(createNew), remove_(remove), save_(save) {
    createNew->setIcon(app::standardIcon(QStyle::SP_FileIcon));
    remove->setIcon(app::standardIcon(QStyle::SP_TrashIcon));
    save->setIcon(app::standardIcon(QStyle::SP_DialogSaveButton));
    copy->setIcon(app::standardIcon(QStyle::SP_FileDialogDetailedView));
    // Icons with their hints, as on the Book page; each button's text is its accessible name.
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The window's initial state: only "Create New" can act.
    empty();
}

void RecordToolBar::set(bool createNew, bool remove, bool save) {
    createNew_->setEnabled(createNew);
    remove_->setEnabled(remove);
    save_->setEnabled(save);
}

} // namespace inkhaven::cast
