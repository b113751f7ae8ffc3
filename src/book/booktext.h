#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace inkhaven::book {

// What a book's record text is made of: the editors' values (unsaved changes included) and,
// for the project figures and the link, what the row stores.
struct BookRecordValues {
    // From the editors.
    QString type;
    QString title;
    QString subTitle;
    QString genre;
    QString author;
    QDateTime created;
    QDateTime revised;
    QString synopsis;
    // From the row as stored (null when never written).
    QVariant projectStart;
    QVariant projectEnd;
    QVariant wordTarget;
    QVariant wordCurrent;
    QVariant fileLink;
};

// The book's record text for the clipboard: one item per line, every line ended by CR LF, the
// synopsis last with its own line breaks turned into CR LF.
QString bookRecordText(const BookRecordValues& values);

} // namespace inkhaven::book
