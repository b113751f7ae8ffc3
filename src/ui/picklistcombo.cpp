#include "ui/picklistcombo.h"

#include "store/workspace.h"
#include "ui/comboitems.h"

#include <QComboBox>
#include <QLineEdit>

namespace inkhaven::ui {

namespace {
// The text columns behind the drop-downs hold at most this many characters.
constexpr int maximumTextLength = 255;
} // namespace

PickListCombo::PickListCombo(QComboBox* combo, store::Workspace& workspace, store::PickList list)
    : QObject(combo), combo_(combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(maximumTextLength);
    setItems(workspace.pickList(list));
    connect(&workspace, &store::Workspace::pickListChanged, this,
            [this, list](store::PickList changed, const QStringList& items) {
                if (changed == list)
                    setItems(items);
            });
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!filling_.active())
            Q_EMIT authorChanged(text);
    });
}

QComboBox* PickListCombo::combo() const { return combo_; }

QString PickListCombo::text() const { return combo_ ? combo_->currentText() : QString(); }

void PickListCombo::setText(const QString& text) {
    if (!combo_)
        return;
    const Filling::Scope filling(filling_);
    combo_->setEditText(text);
    combo_->lineEdit()->setCursorPosition(0);
}

void PickListCombo::setItems(const QStringList& items) {
    if (combo_)
        replaceItems(combo_, items);
}

} // namespace inkhaven::ui
