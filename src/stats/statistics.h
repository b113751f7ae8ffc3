#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace inkhaven::store {
class Database;
}

namespace inkhaven::stats {

// The charts' tables keep at most this many characters of a code or a name.
inline constexpr int tableTextLength = 20;

// The first tableTextLength characters of text. A character is what the reader sees as one:
// an emoji, or a letter with its accents, is never split.
QString tableText(const QString& text);

// One chapter of the writing schedule (`chaptermem`); a date is null when the chapter has none.
struct ScheduleRow {
    QString chapter;
    QDate start;
    QDate end;
    bool operator==(const ScheduleRow&) const = default;
};

// One bar of the character or plot chart (`Memchar`, `memplot`).
struct CountRow {
    QString name;
    qint64 count = 0;
    bool operator==(const CountRow&) const = default;
};

// The three tables of a book, rebuilt from what the database holds. Each answers the empty text,
// or the database's error text with rows left empty.

// The book's chapters with their project start and end dates (time of day dropped), ordered by
// chapter code without regard to letter case: codes sort as text, so "10" comes before "2".
QString chaptermemset(store::Database& db, qint64 book, std::vector<ScheduleRow>& rows);
// The book's characters in their stored order, each with the number of the book's scene-cast
// rows that carry its nick name exactly (letter case counts; a name twice in a scene counts twice).
QString charrecount(store::Database& db, qint64 book, std::vector<CountRow>& rows);
// The book's plots and sub plots in their stored order, each with the number of the book's scenes
// that carry its code exactly; a scene counts only for the one code it carries.
QString plotrecount(store::Database& db, qint64 book, std::vector<CountRow>& rows);

} // namespace inkhaven::stats
