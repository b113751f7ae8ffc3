#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace inkhaven::book {

// The figures of a book's "Project" sub-page: worked out each time, never stored.

// The texts the two figures show before there is anything to show.
inline QString wordsLeftCaption() { return QStringLiteral("Words Left"); }
inline QString daysLeftCaption() { return QStringLiteral("Days Left"); }

// The whole-number part of part / whole * 100, held to the bar's range 0..100. Worked out on
// whole numbers: floating point would show 28 for 29 of 100.
int percentOf(qint64 part, qint64 whole);

struct WordProgress {
    QString wordsLeftText;
    int bar = 0;
    bool operator==(const WordProgress&) const = default;
};
// Target and current word count. Without a target (below 1) there is nothing to count down to:
// the caption comes back and the bar is empty.
WordProgress wordProgress(qint64 target, qint64 current);

struct ScheduleProgress {
    QString daysText;     // the length of the project, beside the end date
    QString daysLeftText; // days left, or days late
    int bar = 0;
    bool late = false; // the bar turns red
    bool operator==(const ScheduleProgress&) const = default;
};
// The schedule as a book is selected. A project of no whole day shows the initial captions
// rather than whatever the previous book left there.
ScheduleProgress scheduleOnSelection(const QDateTime& start, const QDateTime& end, const QDateTime& now);
// The schedule after the author changed the end date: also a project of no whole day shows
// its length ("0 days") and its days left or late.
ScheduleProgress scheduleOnEndChange(const QDateTime& start, const QDateTime& end, const QDateTime& now);

// The largest and smallest value a word count holds (a 32-bit column).
constexpr qint64 maxWordCount = 2147483647;
constexpr qint64 minWordCount = -2147483647 - 1;

// A numeric edit's text as a whole number: thousands separators removed, an empty text is 0.
// Nothing when the text is not a whole number a word count can hold.
std::optional<qint64> parseWholeNumber(const QString& text, const QLocale& locale);
// The number with the locale's thousands separators (also where the locale omits them by default).
QString formatWholeNumber(qint64 value, const QLocale& locale);

} // namespace inkhaven::book
