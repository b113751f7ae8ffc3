#pragma once

#include <QList>
#include <QObject>

class QAction;
class QToolBar;

namespace inkhaven::ui {

// A record page's toolbar: "Create New", "Delete", "Save changes", "Copy record data to
// clipboard" and any buttons of the page's own, in the three states every record page shares.
class RecordToolBar : public QObject {
    Q_OBJECT
public:
    RecordToolBar(QToolBar* toolBar, QAction* createNew, QAction* remove, QAction* save, QAction* copy);

    // A button of the page's own that acts on a stored record (linking a file, say): on while a
    // record is browsed, off when there is none, left as it is while editing.
    void addRecordAction(QAction* action);
    // A further "Create New" (of another kind of record, say): on and off with "Create New".
    void addCreateAction(QAction* action);

    // A record is shown: "Create New" and "Delete" on, "Save changes" off.
    void browse();
    // A record is being changed or entered: "Create New" and "Delete" off, "Save changes" on.
    void edit();
    // No record: only "Create New" on.
    void empty();

    bool isEditing() const;
    QAction* createNewAction() const { return createNew_; }
    QAction* deleteAction() const { return remove_; }
    QAction* saveAction() const { return save_; }
    QAction* copyAction() const { return copy_; }

private:
    void set(bool createNew, bool remove, bool save);

    QAction* createNew_;
    QAction* remove_;
    QAction* save_;
    QAction* copy_;
    QList<QAction*> recordActions_;
    QList<QAction*> createActions_;
};

} // namespace inkhaven::ui
