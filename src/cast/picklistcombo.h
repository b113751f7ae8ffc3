#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::cast {

// An editable drop-down whose items are the workspace's pick list of the same control name.
// A new pick list replaces the items and leaves the shown text as it was. Only the author's
// changes (typing, choosing an item) are reported; text set through setText is not.
class PickListCombo : public QObject {
    Q_OBJECT
public:
    PickListCombo(QComboBox* combo, store::Workspace& workspace);

    QComboBox* combo() const;
    QString text() const;
    void setText(const QString& text);

Q_SIGNALS:
    void authorChanged(const QString& text);

private:
    void setItems(const QStringList& items);

    QPointer<QComboBox> combo_;
    bool updating_ = false;
};

} // namespace inkhaven::cast
