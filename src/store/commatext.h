#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::store {

// The comma text in which a pick list travels: items joined by commas; an item holding a
// blank, a control character, a comma or a double quote is quoted, inner quotes doubled.
QString toCommaText(const QStringList& items);
QStringList fromCommaText(const QString& text);

} // namespace inkhaven::store
