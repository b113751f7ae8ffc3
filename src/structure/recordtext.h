#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace inkhaven::structure {

// What "Copy record data to clipboard" writes for a chapter: the editors as they are, saved or
// not, and the word count and link as stored.
struct ChapterRecordText {
    QString bookTitle;
    QString code;
    QString title;
    QDateTime eventStart;
    QDateTime eventEnd;
    QString location;
    QString description;
    QDateTime projectStart;
    QDateTime projectEnd;
    QString storedWordCount;
    QString storedFileLink;
    QString projectNotes;
};

struct SectionRecordText {
    QString code;
    QString title;
    QDateTime eventStart;
    QDateTime eventEnd;
    QString location;
    QString weather;
    QString mood;
    QString plot;
    QString storedWordCount;
    QString storedFileLink;
    QStringList cast; // the scene's cast rows in order
    QString description;
};

// One item a line, each line ended by CR LF; a multi-line text keeps its line breaks (as CR LF).
QString chapter2txt(const ChapterRecordText& record);
QString section2txt(const SectionRecordText& record);

} // namespace inkhaven::structure
