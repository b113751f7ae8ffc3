/*
 * Refills a drop-down with its signals blocked, then puts back through setEditText the text it
 * showed before.
 */
#include "ui/comboitems.h"

#include <QComboBox>

namespace inkhaven::ui {

void replaceItems(QComboBox* combo, const QStringList& items) {
    const QString text = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace inkhaven::ui
