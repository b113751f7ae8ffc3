#pragma once

#include <QDateTime>
#include <QString>

namespace inkhaven::ideas {

// "Copy record data to clipboard" of an idea: its title, "Description:" and the body as plain
// text with its own line breaks, every line ended by CR LF.
QString idea2txt(const QString& title, const QString& body);

// When an idea was created, as the page shows it: "dd/MM/yy, ddd hh:mm", the slashes standing
// for the system's date separator and the day name in the system's language.
QString ideaDateTimeText(const QDateTime& created);

} // namespace inkhaven::ideas
