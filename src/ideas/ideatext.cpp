/*
 * Builds an idea's clipboard text with RecordTextBuilder and formats an idea's creation time using
 * the system locale and the store's date separator.
 */
#include "ideas/ideatext.h"

#include "store/datetimetext.h"
#include "store/recordtext.h"

#include <QLocale>

namespace inkhaven::ideas {

QString idea2txt(const QString& title, const QString& body) {
    return store::RecordTextBuilder()
        .line(QStringLiteral("Title: "), title)
        .line(QStringLiteral("Description:"))
        .memo(body)
        .text();
}

QString ideaDateTimeText(const QDateTime& created) {
    const QString separator = store::dateSeparator();
    // Both %1 slots take the same separator, so with "." the format becomes "dd.MM.yy, ddd hh:mm".
    const QString format = QStringLiteral("dd%1MM%1yy, ddd hh:mm").arg(separator);
    return QLocale::system().toString(created, format);
}

} // namespace inkhaven::ideas
