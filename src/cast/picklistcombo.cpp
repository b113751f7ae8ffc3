/*
 * Makes a QComboBox an editable drop-down fed by the workspace pick list named after its
 * objectName; the updating_ flag keeps text set by code from reaching authorChanged.
 */
#include "cast/picklistcombo.h"

#include "store/workspace.h"

#include <QComboBox>
#include <QLineEdit>

namespace inkhaven::cast {

namespace {
// The text columns behind the drop-downs hold at most this many characters.
constexpr int maximumTextLength = 255;
} // namespace

// The wrapper is the combo's child, so it goes away with the combo.
PickListCombo::PickListCombo(QComboBox* combo, store::Workspace& workspace) : QObject(combo), combo_(combo) {
    combo->setEditable(true);
    // What the author types is stored as typed: no completion and no growing item list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(maximumTextLength);
    setItems(workspace.pickList(combo->objectName()));
    connect(&workspace, &store::Workspace::pickListChanged, this,
            [this](const QString& control, const QStringList& items) {
                // The QPointer reads null once the combo is gone, so this lambda and text, setText
                // and setItems check it first.
                if (combo_ && control == combo_->objectName())
                    setItems(items);
            });
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updating_)
            Q_EMIT authorChanged(text);
    });
}

QComboBox* PickListCombo::combo() const { return combo_; }

QString PickListCombo::text() const { return combo_ ? combo_->currentText() : QString(); }

void PickListCombo::setText(const QString& text) {
    if (!combo_)
        return;
    updating_ = true;
    combo_->setEditText(text);
    // Shows the start of a long text rather than its end.
    combo_->lineEdit()->setCursorPosition(0);
    updating_ = false;
}

void PickListCombo::setItems(const QStringList& items) {
    if (!combo_)
        return;
    // The shown text is kept before clear() and set again after the new items are added.
    const QString shown = combo_->currentText();
    updating_ = true;
    combo_->clear();
    combo_->addItems(items);
    combo_->setEditText(shown);
    updating_ = false;
}

} // namespace inkhaven::cast
