#include "structure/recordtext.h"

#include "store/datetimetext.h"

#include <QRegularExpression>

namespace inkhaven::structure {
namespace {

const QString crlf = QStringLiteral("\r\n");

// A memo's line breaks, whatever form they came in, become CR LF like every other line end.
QString memoLines(const QString& text) {
    QString lines = text;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    lines.replace(breaks, crlf);
    return lines + crlf;
}

QString span(const QDateTime& start, const QDateTime& end) {
    return store::dateTimeText(start) + QStringLiteral(" End: ") + store::dateTimeText(end);
}

} // namespace

QString chapter2txt(const ChapterRecordText& r) {
    QString text;
    text += QStringLiteral("Book: ") + r.bookTitle + crlf;
    text += QStringLiteral("Chapter: ") + r.code + crlf;
    text += QStringLiteral("Title: ") + r.title + crlf;
    text += QStringLiteral("Event Start: ") + span(r.eventStart, r.eventEnd) + crlf;
    text += QStringLiteral("Location: ") + r.location + crlf;
    text += QStringLiteral("Description:") + crlf;
    text += memoLines(r.description);
    text += QStringLiteral("Project Start: ") + span(r.projectStart, r.projectEnd) + crlf;
    text += QStringLiteral("Word Count: ") + r.storedWordCount + crlf;
    text += QStringLiteral("External File: ") + r.storedFileLink + crlf;
    text += QStringLiteral("Project Notes:") + crlf;
    text += memoLines(r.projectNotes);
    return text;
}

QString section2txt(const SectionRecordText& r) {
    QString text;
    text += QStringLiteral("Section: ") + r.code + crlf;
    text += QStringLiteral("Title: ") + r.title + crlf;
    text += QStringLiteral("Event Start: ") + span(r.eventStart, r.eventEnd) + crlf;
    text += QStringLiteral("Location: ") + r.location + crlf;
    text += QStringLiteral("Weather: ") + r.weather + crlf;
    text += QStringLiteral("Mood: ") + r.mood + crlf;
    text += QStringLiteral("Plot: ") + r.plot + crlf;
    text += QStringLiteral("Word Count: ") + r.storedWordCount + crlf;
    text += QStringLiteral("External File: ") + r.storedFileLink + crlf;
    text += QStringLiteral("Characters: ") + r.cast.join(QStringLiteral(", ")) + QStringLiteral(".") + crlf;
    text += QStringLiteral("Description:") + crlf;
    text += memoLines(r.description);
    return text;
}

} // namespace inkhaven::structure
