#pragma once

#include <QObject>

class QWidget;

namespace inkhaven::cast {

// Reports when the author enters one of the watched editors with the mouse or the keyboard.
// Focus that comes back with the window, from a closed popup or from a page change is not
// an entry: none of those should start editing a record.
class EntryWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QWidget* editor);

Q_SIGNALS:
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace inkhaven::cast
