/*
 * Wraps a combo box as an editable pick list whose items come from the page or from a workspace
 * pick list it keeps watching; setText fills under filling_, so only the author's edits raise
 * authorChanged.
 */
#include "ui/picklistcombo.h"

#include "store/workspace.h"
#include "ui/comboitems.h"
#include "ui/showtext.h"

#include <QComboBox>
#include <QLineEdit>

namespace inkhaven::ui {

// NoInsert and no completer keep the typed text as typed and leave the item list unchanged.
PickListCombo::PickListCombo(QComboBox* combo, int maximumLength) : QObject(combo), combo_(combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(maximumLength);
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!filling_.active())
            Q_EMIT authorChanged(text);
    });
}

PickListCombo::PickListCombo(QComboBox* combo, store::Workspace& workspace, store::PickList list)
    : PickListCombo(combo) {
    setItems(workspace.pickList(list));
    // A change to any other pick list is ignored.
    connect(&workspace, &store::Workspace::pickListChanged, this,
            [this, list](store::PickList changed, const QStringList& items) {
                if (changed == list)
                    setItems(items);
            });
}

QComboBox* PickListCombo::combo() const { return combo_; }

// Empty once the combo is gone, since combo_ is a QPointer.
QString PickListCombo::text() const { return combo_ ? combo_->currentText() : QString(); }

void PickListCombo::setText(const QString& text) {
    if (!combo_)
        return;
    const Filling::Scope filling(filling_);
    showText(combo_, text);
}

void PickListCombo::setItems(const QStringList& items) {
    if (combo_)
        replaceItems(combo_, items);
}

} // namespace inkhaven::ui
