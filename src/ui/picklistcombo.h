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

// An editable drop-down that offers one of the workspace's pick lists, or items the page gives.
// What the author types is stored as typed: no completion, and the list does not grow by what
// was typed. New items replace the old ones and leave the shown text as it was. Only the
// author's changes (typing, choosing an item) are reported; text set through setText is not.
class PickListCombo : public QObject {
    Q_OBJECT
public:
    // The text columns behind most drop-downs hold at most this many characters.
    static constexpr int defaultMaximumLength = 255;

    PickListCombo(QComboBox* combo, store::Workspace& workspace, store::PickList list);
    // Items from the page (setItems); the typed text is cut at maximumLength.
    explicit PickListCombo(QComboBox* combo, int maximumLength = defaultMaximumLength);

    QComboBox* combo() const;
    QString text() const;
    void setText(const QString& text);
    void setItems(const QStringList& items);

Q_SIGNALS:
    void authorChanged(const QString& text);

private:
    QPointer<QComboBox> combo_;
    Filling filling_;
};

} // namespace inkhaven::ui
