#pragma once

#include <QStringList>

class QComboBox;

namespace inkhaven::structure {

// Replaces a drop-down's list as a whole; the text it shows stays as it was.
void replaceItems(QComboBox* combo, const QStringList& items);

} // namespace inkhaven::structure
