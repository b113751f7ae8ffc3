#include "stats/statistics.h"

#include "store/database.h"
#include "store/datetimetext.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace inkhaven::stats {
namespace {

QDate storedDate(const store::Statement& row, int column) {
    if (row.isNull(column))
        return QDate();
    const QString text = row.text(column);
    QDate date;
    QTime time;
    if (store::readStoredDateTime(text, date, time))
        return date;
    return text.trimmed().isEmpty() ? QDate() : store::fromStorage(text).date();
}

// How many rows carry each text, from a query answering (text, count) pairs. A null text counts
// as the empty text, as a name or code that holds nothing reads.
QString countsByText(store::Database& db, const QString& sql, qint64 book, QHash<QString, qint64>& counts) {
    store::Statement& query = db.cachedStatement(sql);
    if (!query.isValid())
        return db.lastError();
    query.bind(1, book);
    while (query.next())
        counts[query.text(0)] += query.integer(1);
    const bool ok = query.ok();
    query.reset();
    return ok ? QString() : db.lastError();
}

// One row per record of the book in stored order: its text cut for the table, with the count of
// the rows that carry that text in full.
QString countRows(store::Database& db, const QString& recordsSql, const QString& countsSql, qint64 book,
                  std::vector<CountRow>& rows) {
    rows.clear();
    QHash<QString, qint64> counts;
    QString error = countsByText(db, countsSql, book, counts);
    if (!error.isEmpty())
        return error;
    store::Statement& records = db.cachedStatement(recordsSql);
    if (!records.isValid())
        return db.lastError();
    records.bind(1, book);
    while (records.next()) {
        const QString text = records.text(0);
        rows.push_back({tableText(text), counts.value(text)});
    }
    const bool ok = records.ok();
    records.reset();
    if (!ok) {
        rows.clear();
        return db.lastError();
    }
    return QString();
}

} // namespace

QString tableText(const QString& text) {
    // No text of this many code units can hold more characters than the limit.
    if (text.size() <= tableTextLength)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < tableTextLength; ++i) {
        end = characters.toNextBoundary();
        if (end < 0)
            return text;
    }
    return text.left(end);
}

QString chaptermemset(store::Database& db, qint64 book, std::vector<ScheduleRow>& rows) {
    rows.clear();
    store::Statement& chapters = db.cachedStatement(
        QStringLiteral("SELECT [no], [projectstart], [projectend] FROM [chapter] WHERE [bookID] = ? ORDER BY rowid"));
    if (!chapters.isValid())
        return db.lastError();
    chapters.bind(1, book);
    while (chapters.next())
        rows.push_back({tableText(chapters.text(0)), storedDate(chapters, 1), storedDate(chapters, 2)});
    const bool ok = chapters.ok();
    chapters.reset();
    if (!ok) {
        rows.clear();
        return db.lastError();
    }
    // Equal codes keep the chapters' stored order.
    std::stable_sort(rows.begin(), rows.end(), [](const ScheduleRow& a, const ScheduleRow& b) {
        return a.chapter.compare(b.chapter, Qt::CaseInsensitive) < 0;
    });
    return QString();
}

QString charrecount(store::Database& db, qint64 book, std::vector<CountRow>& rows) {
    // The grouping compares names byte for byte, so letter case counts.
    return countRows(db, QStringLiteral("SELECT [nickname] FROM [chars] WHERE [bookID] = ? ORDER BY rowid"),
                     QStringLiteral("SELECT [charname], count(*) FROM [section_char] WHERE [bookID] = ? "
                                    "GROUP BY [charname]"),
                     book, rows);
}

QString plotrecount(store::Database& db, qint64 book, std::vector<CountRow>& rows) {
    return countRows(db, QStringLiteral("SELECT [plotcode] FROM [Plot] WHERE [BookID] = ? ORDER BY rowid"),
                     QStringLiteral("SELECT [plotcode], count(*) FROM [sectionx] WHERE [BookID] = ? "
                                    "GROUP BY [plotcode]"),
                     book, rows);
}

} // namespace inkhaven::stats
