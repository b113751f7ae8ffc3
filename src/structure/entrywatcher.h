#pragma once

#include <QHash>
#include <QObject>

class QWidget;

namespace inkhaven::structure {

// Tells when the author enters or leaves one of the watched editors with the mouse or the
// keyboard. Focus that comes and goes with the window or a popup is neither: it must not start
// editing a record, nor check a code that the author has not finished.
class EntryWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Watches the editor and the widgets inside it (a drop-down's or a spin box's text field).
    void watch(QWidget* editor);

Q_SIGNALS:
    void entered(QWidget* editor);
    void left(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QWidget*> editorOf_;
};

} // namespace inkhaven::structure
