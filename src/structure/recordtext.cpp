/*
 * Builds the plain text that is copied for a chapter or a scene record: each function feeds the
 * record's fields, in a fixed order, through store::RecordTextBuilder as caption lines and memo
 * blocks, and answers the builder's text.
 */
#include "structure/recordtext.h"

#include "store/datetimetext.h"
#include "store/recordtext.h"

namespace inkhaven::structure {
namespace {

// Start and end share one line, both written by store::dateTimeText with " End: " between them, so
// the "Event Start: " and "Project Start: " lines also carry the end moment.
QString span(const QDateTime& start, const QDateTime& end) {
    return store::dateTimeText(start) + QStringLiteral(" End: ") + store::dateTimeText(end);
}

} // namespace

// Only the chapter text begins with the book title; its description and project notes go in as
// memos after their own caption lines.
QString chapter2txt(const ChapterRecordText& r) {
    store::RecordTextBuilder text;
    text.line(QStringLiteral("Book: "), r.bookTitle)
        .line(QStringLiteral("Chapter: "), r.code)
        .line(QStringLiteral("Title: "), r.title)
        .line(QStringLiteral("Event Start: "), span(r.eventStart, r.eventEnd))
        .line(QStringLiteral("Location: "), r.location)
        .line(QStringLiteral("Description:"))
        .memo(r.description)
        .line(QStringLiteral("Project Start: "), span(r.projectStart, r.projectEnd))
        .line(QStringLiteral("Word Count: "), r.storedWordCount)
        .line(QStringLiteral("External File: "), r.storedFileLink)
        .line(QStringLiteral("Project Notes:"))
        .memo(r.projectNotes);
    return text.text();
}

QString section2txt(const SectionRecordText& r) {
    store::RecordTextBuilder text;
    // The cast is joined with ", " and closed by a full stop, so a scene with no cast rows gives a
    // "Characters: ." line.
    text.line(QStringLiteral("Section: "), r.code)
        .line(QStringLiteral("Title: "), r.title)
        .line(QStringLiteral("Event Start: "), span(r.eventStart, r.eventEnd))
        .line(QStringLiteral("Location: "), r.location)
        .line(QStringLiteral("Weather: "), r.weather)
        .line(QStringLiteral("Mood: "), r.mood)
        .line(QStringLiteral("Plot: "), r.plot)
        .line(QStringLiteral("Word Count: "), r.storedWordCount)
        .line(QStringLiteral("External File: "), r.storedFileLink)
        .line(QStringLiteral("Characters: "), r.cast.join(QStringLiteral(", ")) + QStringLiteral("."))
        .line(QStringLiteral("Description:"))
        .memo(r.description);
    return text.text();
}

} // namespace inkhaven::structure
