#include "book/booktext.h"

#include "store/datetimetext.h"

namespace inkhaven::book {
namespace {
const QString lineEnd = QStringLiteral("\r\n");

QString storedDateTime(const QVariant& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return QString();
    return store::dateTimeText(store::fromStorage(stored));
}

QString storedInteger(const QVariant& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return QString();
    return QString::number(stored.toLongLong());
}
} // namespace

QString bookRecordText(const BookRecordValues& v) {
    QString text;
    const auto line = [&text](const QString& label, const QString& value) { text += label + value + lineEnd; };
    line(QStringLiteral("Type: "), v.type);
    line(QStringLiteral("Title: "), v.title);
    line(QStringLiteral("Sub Titile: "), v.subTitle);
    line(QStringLiteral("Genre: "), v.genre);
    line(QStringLiteral("Author: "), v.author);
    line(QStringLiteral("Create Date: "), store::dateTimeText(v.created));
    line(QStringLiteral("Revision Date: "), store::dateTimeText(v.revised));
    line(QStringLiteral("Project Start: "), storedDateTime(v.projectStart));
    line(QStringLiteral("Project  End: "), storedDateTime(v.projectEnd));
    line(QStringLiteral("Word Count Target: "), storedInteger(v.wordTarget));
    line(QStringLiteral("Word Count Current: "), storedInteger(v.wordCurrent));
    line(QStringLiteral("External File: "), v.fileLink.toString());
    line(QStringLiteral("Synopsis :"), QString());
    QString synopsis = v.synopsis;
    synopsis.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    synopsis.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    synopsis.replace(QChar::LineSeparator, QLatin1Char('\n'));
    synopsis.replace(QLatin1Char('\n'), lineEnd);
    text += synopsis + lineEnd;
    return text;
}

} // namespace inkhaven::book
