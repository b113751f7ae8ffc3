#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::ideas {

// The desktop character map programs the "Character map" button looks for, in this order.
QStringList characterMapPrograms();

// The full path of the first of them found on the PATH; empty when none is installed.
QString findCharacterMap();

} // namespace inkhaven::ideas
