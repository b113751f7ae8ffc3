#pragma once

#include "store/picklist.h"
#include "ui/filling.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::ui {

// An editable drop-down that offers one of the workspace's pick lists. What the author types is
// stored as typed: no completion, and the list does not grow by what was typed. A new pick list
// replaces the items and leaves the shown text as it was. Only the author's changes (typing,
// choosing an item) are reported; text set through setText is not.
class PickListCombo : public QObject {
    Q_OBJECT
public:
    PickListCombo(QComboBox* combo, store::Workspace& workspace, store::PickList list);

    QComboBox* combo() const;
    QString text() const;
    void setText(const QString& text);

Q_SIGNALS:
    void authorChanged(const QString& text);

private:
    void setItems(const QStringList& items);

    QPointer<QComboBox> combo_;
    Filling filling_;
};

} // namespace inkhaven::ui
