#pragma once

#include <QHash>
#include <QObject>

class QWidget;

namespace inkhaven::ui {

// Tells when the author enters or leaves one of the watched editors. One rule for every page:
// - entered: the focus arrived by the mouse, Tab, Shift+Tab or a shortcut. Focus that comes
//   back with the window or after a popup or menu, and focus the program moves (a refused save
//   giving it back), is no entry and must not begin editing a record.
// - left: the focus went anywhere except into another window, a popup or the menu bar, so a
//   code is checked when the author moves on, not while a message box is open.
class EntryWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Watches the editor and the widgets inside it (a drop-down's or a spin box's text field).
    void watch(QWidget* editor);
    void watch(std::initializer_list<QWidget*> editors);

Q_SIGNALS:
    void entered(QWidget* editor);
    void left(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QWidget*> editorOf_;
};

} // namespace inkhaven::ui
