/*
 * Keeps a chapter's project start, end and day count in step. When the author changes the start,
 * the end moves by the days shown. When the author changes the end, the days are recounted. The
 * two buttons are only passed on as signals, and the owner decides whether to act. `visitedEnd_`
 * and `lastVisitedEnd_` form a two-step history of the ends loaded, and `getLast` reads from it.
 */
#include "structure/projectdates.h"

#include "store/datetimetext.h"
#include "structure/storydates.h"
#include "structure/timegreet.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

namespace inkhaven::structure {

ProjectDates::ProjectDates(const Controls& controls, QObject* parent) : QObject(parent), c_(controls) {
    // Both start at the store's zero date, and `getLast` uses that date until a later load shifts
    // a real end into `lastVisitedEnd_`.
    visitedEnd_ = lastVisitedEnd_ = store::zeroDateTime().date();
    // Only the author's changes reach these: the program sets the editors with signals blocked.
    connect(c_.start, &QDateTimeEdit::dateChanged, this, [this] {
        // The end is the new start plus the days shown. With days 3 and a start of the 10th, the
        // end becomes the 13th.
        setDateQuietly(c_.end, c_.start->date().addDays(daysIn(c_.days)));
        setDaysQuietly(c_.days, 1);
    });
    connect(c_.end, &QDateTimeEdit::dateChanged, this,
            [this] { setDaysQuietly(c_.days, wholeDaysBetweenDates(c_.start->date(), c_.end->date())); });
    connect(c_.setEnd, &QPushButton::clicked, this, &ProjectDates::setEndClicked);
    connect(c_.getLast, &QPushButton::clicked, this, &ProjectDates::getLastClicked);
}

void ProjectDates::load(const QDate& start, const QDate& end) {
    setDateQuietly(c_.start, start);
    setDateQuietly(c_.end, end);
    setDaysQuietly(c_.days, wholeDaysBetweenDates(start, end));
    // Shifts the history: the end noted before this load becomes what `getLast` offers, and this
    // chapter's end is kept for the next load.
    lastVisitedEnd_ = visitedEnd_;
    visitedEnd_ = end;
}

void ProjectDates::reset(const QDate& today) {
    setDaysQuietly(c_.days, 1);
    setDateQuietly(c_.start, today);
    setDateQuietly(c_.end, today);
}

QDateTime ProjectDates::start() const { return QDateTime(c_.start->date(), QTime(0, 0)); }

QDateTime ProjectDates::end() const { return QDateTime(c_.end->date(), QTime(0, 0)); }

void ProjectDates::noteVisitedEnd() { visitedEnd_ = c_.end->date(); }

void ProjectDates::setEndFromDays() { setDateQuietly(c_.end, c_.start->date().addDays(daysIn(c_.days))); }

void ProjectDates::getLast() {
    setDateQuietly(c_.start, lastVisitedEnd_);
    setDateQuietly(c_.end, lastVisitedEnd_.addDays(1));
    setDaysQuietly(c_.days, 1);
}

QList<QWidget*> ProjectDates::editors() const { return {c_.start, c_.end, c_.days}; }

} // namespace inkhaven::structure
