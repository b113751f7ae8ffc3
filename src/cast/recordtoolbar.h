#pragma once

#include <QObject>

class QAction;
class QToolBar;

namespace inkhaven::cast {

// The four buttons of a record page's toolbar and their three states.
class RecordToolBar : public QObject {
    Q_OBJECT
public:
    RecordToolBar(QToolBar* toolBar, QAction* createNew, QAction* remove, QAction* save, QAction* copy);

    // "Create New" and "Delete" on, "Save changes" off.
    void browse() { set(true, true, false); }
    // "Create New" and "Delete" off, "Save changes" on.
    void edit() { set(false, false, true); }
    // Only "Create New" on.
    void empty() { set(true, false, false); }

private:
    void set(bool createNew, bool remove, bool save);

    QAction* createNew_;
    QAction* remove_;
    QAction* save_;
};

} // namespace inkhaven::cast
