// Event and project dates, times of day and "Days" of chapters and scenes.
#include "structure/chapterscenepage.h"

#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "structure/timegreet.h"

#include "ui_chapterscenepage.h"

#include <algorithm>

namespace inkhaven::structure {
namespace {

// A "Days" box whose text is not a whole number counts as 0.
int daysIn(const QSpinBox* box) {
    // cleanText leaves out the box's prefix and suffix. A text such as "3" gives 3, while an empty
    // or non-numeric text fails toInt and gives 0.
    bool ok = false;
    const int days = box->cleanText().toInt(&ok);
    return ok ? days : 0;
}

// The program setting an editor is not the author changing it.
template <typename Editor, typename Value> void setQuietly(Editor* editor, void (Editor::*set)(Value), Value value) {
    // The blocker silences the editor's signals until it goes out of scope, so slots such as
    // chapterStartDateChanged do not run for values the program sets.
    const QSignalBlocker blocker(editor);
    (editor->*set)(value);
}

// The template arguments name QDateTimeEdit because setDate and setTime are declared there and
// inherited by QDateEdit and QTimeEdit.
void setDate(QDateEdit* editor, const QDate& date) { setQuietly<QDateTimeEdit, QDate>(editor, &QDateTimeEdit::setDate, date); }
void setTime(QTimeEdit* editor, const QTime& time) { setQuietly<QDateTimeEdit, QTime>(editor, &QDateTimeEdit::setTime, time); }
void setDays(QSpinBox* box, qint64 days) {
    const QSignalBlocker blocker(box);
    // The count is clamped to the box's range before it is narrowed to int. A count far above the
    // maximum therefore shows as the maximum and does not wrap.
    box->setValue(int(std::clamp<qint64>(days, box->minimum(), box->maximum())));
}

} // namespace

void ChapterScenePage::setUpDates() {
    const QString separator = store::dateSeparator();
    // Chapter editors show a four-digit year and scene editors a two-digit one; both formats add
    // the weekday and use the workspace's date separator.
    const QString chapterFormat = QStringLiteral("dd%1MM%1yyyy ddd").arg(separator);
    const QString sceneFormat = QStringLiteral("dd%1MM%1yy ddd").arg(separator);
    const QDate today = store::Clock::today();
    for (QDateEdit* editor : {ui_->dtp9, ui_->dtp10, ui_->dtp11, ui_->dtp12, ui_->dtp3, ui_->dtp7}) {
        // dtp3 and dtp7 are the scene's start and end date editors, and the rest belong to
        // chapters.
        const bool scene = editor == ui_->dtp3 || editor == ui_->dtp7;
        editor->setDisplayFormat(scene ? sceneFormat : chapterFormat);
        // Story dates may lie far in the past; the zero date of a never-written column must show too.
        editor->setMinimumDate(QDate(100, 1, 1));
        // This setDate is not silenced, but the dateChanged connections are made only further
        // down, so no slot runs yet.
        editor->setDate(today);
        // Wide enough for the whole date with its weekday.
        const QString widest = QLocale().toString(QDate(2000, 12, 28), editor->displayFormat());
        editor->setMinimumWidth(editor->fontMetrics().horizontalAdvance(widest) + 48);
    }
    // The time editors start at the current time of day.
    for (QTimeEdit* editor : {ui_->dtp2, ui_->dtp6, ui_->dtp4, ui_->dtp8})
        editor->setTime(store::Clock::now().time());

    // Only the author's changes reach these: the program sets the editors with signals blocked.
    connect(ui_->dtp9, &QDateTimeEdit::dateChanged, this, &ChapterScenePage::chapterStartDateChanged);
    connect(ui_->dtp11, &QDateTimeEdit::dateChanged, this, &ChapterScenePage::chapterProjectStartChanged);
    connect(ui_->dtp12, &QDateTimeEdit::dateChanged, this, &ChapterScenePage::chapterProjectEndChanged);
    // Each time editor is paired with the label that shows timegreet for that editor's time.
    const std::pair<QTimeEdit*, QLabel*> times[] = {
        {ui_->dtp2, ui_->Label43}, {ui_->dtp6, ui_->Label44}, {ui_->dtp4, ui_->Label53}, {ui_->dtp8, ui_->Label54}};
    for (const auto& [editor, label] : times)
        connect(editor, &QDateTimeEdit::timeChanged, label, [label](const QTime& time) { label->setText(timegreet(time)); });

    connect(ui_->Button25, &QPushButton::clicked, this, &ChapterScenePage::setChapterEventEnd);
    connect(ui_->Button18, &QPushButton::clicked, this, &ChapterScenePage::setChapterProjectEnd);
    connect(ui_->Button24, &QPushButton::clicked, this, &ChapterScenePage::setSceneEventEnd);
    connect(ui_->Button17, &QPushButton::clicked, this, &ChapterScenePage::getLastProjectEnd);
}

// Loads the chapter view's event and project moments into the editors without signals, derives
// both day counts from them, and shows a greeting for each event time.
void ChapterScenePage::loadChapterDates() {
    store::TableView& view = context().workspace.chapterx();
    const QDateTime start = view.dateTime(QStringLiteral("datestart"));
    const QDateTime end = view.dateTime(QStringLiteral("dateend"));
    const QDate projectStart = view.dateTime(QStringLiteral("projectstart")).date();
    const QDate projectEnd = view.dateTime(QStringLiteral("projectend")).date();
    setDate(ui_->dtp9, start.date());
    setTime(ui_->dtp2, start.time());
    setDate(ui_->dtp10, end.date());
    setTime(ui_->dtp6, end.time());
    setDate(ui_->dtp11, projectStart);
    setDate(ui_->dtp12, projectEnd);
    // SE1 holds the project span and SE2 the event span, both counted between dates only.
    setDays(ui_->SE1, wholeDaysBetweenDates(projectStart, projectEnd));
    setDays(ui_->SE2, wholeDaysBetweenDates(start.date(), end.date()));
    ui_->Label43->setText(timegreet(start));
    ui_->Label44->setText(timegreet(end));
    // lastvisitedend_ keeps the project end of the chapter loaded before this one. After chapter A
    // and then chapter B are loaded, it holds A's project end, which getLastProjectEnd uses.
    lastvisitedend_ = visitedend_;
    visitedend_ = projectEnd;
}

void ChapterScenePage::loadSceneDates() {
    store::TableView& view = context().workspace.sectionall();
    const QDateTime start = view.dateTime(QStringLiteral("datestart"));
    const QDateTime end = view.dateTime(QStringLiteral("dateend"));
    setDate(ui_->dtp3, start.date());
    setTime(ui_->dtp4, start.time());
    setDate(ui_->dtp7, end.date());
    setTime(ui_->dtp8, end.time());
    ui_->Label53->setText(timegreet(start));
    ui_->Label54->setText(timegreet(end));
    // A scene's day count comes from the full start and end moments, whereas a chapter's counts
    // use dates only.
    setDays(ui_->SE3, store::wholeDaysBetween(start, end));
}

void ChapterScenePage::resetChapterDates() {
    const QDate today = store::Clock::today();
    // Reset sets every day count to 1 and every date to today, and leaves the time editors as they
    // are.
    setDays(ui_->SE1, 1);
    setDays(ui_->SE2, 1);
    for (QDateEdit* editor : {ui_->dtp9, ui_->dtp10, ui_->dtp11, ui_->dtp12})
        setDate(editor, today);
}

void ChapterScenePage::resetSceneDates() {
    const QDate today = store::Clock::today();
    setDays(ui_->SE3, 1);
    setDate(ui_->dtp3, today);
    setDate(ui_->dtp7, today);
}

// An event keeps the time of day that its time editor shows, whatever happens to its date.
QDateTime ChapterScenePage::chapterEventStart() const { return eventMoment(ui_->dtp9->date(), ui_->dtp2->time()); }
QDateTime ChapterScenePage::chapterEventEnd() const { return eventMoment(ui_->dtp10->date(), ui_->dtp6->time()); }
// Project dates are days; they are stored at midnight.
QDateTime ChapterScenePage::chapterProjectStart() const { return QDateTime(ui_->dtp11->date(), QTime(0, 0)); }
QDateTime ChapterScenePage::chapterProjectEnd() const { return QDateTime(ui_->dtp12->date(), QTime(0, 0)); }
QDateTime ChapterScenePage::sceneEventStart() const { return eventMoment(ui_->dtp3->date(), ui_->dtp4->time()); }
QDateTime ChapterScenePage::sceneEventEnd() const { return eventMoment(ui_->dtp7->date(), ui_->dtp8->time()); }

// When the author changes the event start, the event end moves to the following day. For example,
// a start changed to day D gives an end of D+1.
void ChapterScenePage::chapterStartDateChanged() { setDate(ui_->dtp10, ui_->dtp9->date().addDays(1)); }

void ChapterScenePage::chapterProjectStartChanged() {
    // The project end is set to the new start plus the days in SE1, and SE1 then shows 1. With SE1
    // at 5 and the start changed to day D, the end becomes D+5 while SE1 reads 1.
    setDate(ui_->dtp12, ui_->dtp11->date().addDays(daysIn(ui_->SE1)));
    setDays(ui_->SE1, 1);
}

void ChapterScenePage::chapterProjectEndChanged() {
    // After the author edits the project end, SE1 is counted again from the two dates.
    setDays(ui_->SE1, wholeDaysBetweenDates(ui_->dtp11->date(), ui_->dtp12->date()));
}

void ChapterScenePage::setChapterEventEnd() {
    // A chapter that cannot be edited stays unchanged. Otherwise the toolbar enters edit mode and
    // editing begins before the end date is set from the start date plus SE2.
    if (!chapter_.editable())
        return;
    setChapterToolbarEdit();
    beginChapterEdit();
    setDate(ui_->dtp10, ui_->dtp9->date().addDays(daysIn(ui_->SE2)));
}

void ChapterScenePage::setChapterProjectEnd() {
    if (!chapter_.editable())
        return;
    setChapterToolbarEdit();
    beginChapterEdit();
    setDate(ui_->dtp12, ui_->dtp11->date().addDays(daysIn(ui_->SE1)));
}

void ChapterScenePage::setSceneEventEnd() {
    if (!scene_.editable())
        return;
    // For a scene, the end date is set from the start date plus SE3 before the toolbar and the
    // editing change state.
    setDate(ui_->dtp7, ui_->dtp3->date().addDays(daysIn(ui_->SE3)));
    setSceneToolbarEdit();
    beginSceneEdit();
}

void ChapterScenePage::getLastProjectEnd() {
    if (!chapter_.editable())
        return;
    setChapterToolbarEdit();
    // The new project starts at lastvisitedend_ and ends one day later, and SE1 is set to 1 to
    // match.
    setDate(ui_->dtp11, lastvisitedend_);
    setDate(ui_->dtp12, lastvisitedend_.addDays(1));
    setDays(ui_->SE1, 1);
    beginChapterEdit();
}

} // namespace inkhaven::structure
