/*
 * Turns a book's values into the text put on the clipboard. Each item becomes a labelled line
 * through the record text builder, with the synopsis added last as a memo. Stored date and number
 * columns first pass through two helpers, so that a value never written comes out blank.
 */
#include "book/booktext.h"

#include "store/datetimetext.h"
#include "store/recordtext.h"

namespace inkhaven::book {
namespace {

// A null or empty stored date gives no text instead of a converted date. Any other value is read
// back from its stored form and formatted like the editors' dates.
QString storedDateTime(const QVariant& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return QString();
    return store::dateTimeText(store::fromStorage(stored));
}

// The same rule holds for a stored count: null or empty gives no digits, so a target that was
// never written shows blank rather than 0.
QString storedInteger(const QVariant& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return QString();
    return QString::number(stored.toLongLong());
}
} // namespace

QString bookRecordText(const BookRecordValues& v) {
    store::RecordTextBuilder text;
    text.line(QStringLiteral("Type: "), v.type)
        .line(QStringLiteral("Title: "), v.title)
        .line(QStringLiteral("Sub Titile: "), v.subTitle)
        .line(QStringLiteral("Genre: "), v.genre)
        .line(QStringLiteral("Author: "), v.author)
        .line(QStringLiteral("Create Date: "), store::dateTimeText(v.created))
        .line(QStringLiteral("Revision Date: "), store::dateTimeText(v.revised))
        .line(QStringLiteral("Project Start: "), storedDateTime(v.projectStart))
        .line(QStringLiteral("Project  End: "), storedDateTime(v.projectEnd))
        .line(QStringLiteral("Word Count Target: "), storedInteger(v.wordTarget))
        .line(QStringLiteral("Word Count Current: "), storedInteger(v.wordCurrent))
        .line(QStringLiteral("External File: "), v.fileLink.toString())
        .line(QStringLiteral("Synopsis :"))
        .memo(v.synopsis);
    return text.text();
}

} // namespace inkhaven::book
