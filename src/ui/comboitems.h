#pragma once

#include <QStringList>

class QComboBox;

namespace inkhaven::ui {

// Replaces a drop-down's list as a whole; the text it shows stays as it was, and the drop-down
// says nothing of the change.
void replaceItems(QComboBox* combo, const QStringList& items);

} // namespace inkhaven::ui
