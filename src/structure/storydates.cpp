/*
 * Runs the start and end date panel shared by chapters and scenes. The constructor connects the
 * start date, both time editors and "Set"; setUp then names the controls and sets the date format,
 * the "Days" counting and whether the end follows the start. load and reset set the editors with
 * signals blocked, so the connected handlers react only to the author. start() and end() rebuild
 * each moment from its date and time editors through eventMoment. load counts "Days" by
 * daysCount_, which only setUp fills, so setUp belongs before the first load.
 */
#include "structure/storydates.h"

#include "store/clock.h"
#include "store/datetimetext.h"
#include "structure/timegreet.h"

#include "ui_storydates.h"

#include <algorithm>

namespace inkhaven::structure {

// cleanText drops any prefix or suffix before parsing; text that does not parse, such as an empty
// box, gives 0, and "Set" then puts the end on the start date.
int daysIn(const QSpinBox* box) {
    bool ok = false;
    const int days = box->cleanText().toInt(&ok);
    return ok ? days : 0;
}

void setDateQuietly(QDateEdit* editor, const QDate& date) {
    const QSignalBlocker blocker(editor);
    editor->setDate(date);
}

void setTimeQuietly(QTimeEdit* editor, const QTime& time) {
    const QSignalBlocker blocker(editor);
    editor->setTime(time);
}

// Clamping to the box's range before narrowing to int means a span larger than the box allows
// shows as the maximum instead of a wrapped number.
void setDaysQuietly(QSpinBox* box, qint64 days) {
    const QSignalBlocker blocker(box);
    box->setValue(int(std::clamp<qint64>(days, box->minimum(), box->maximum())));
}

void setUpDateEditor(QDateEdit* editor, const QString& format, const QDate& today) {
    editor->setDisplayFormat(format);
    // Story dates may lie far in the past; the zero date of a never-written column must show too.
    editor->setMinimumDate(QDate(100, 1, 1));
    editor->setDate(today);
    // Wide enough for the whole date with its weekday.
    const QString widest = QLocale().toString(QDate(2000, 12, 28), editor->displayFormat());
    editor->setMinimumWidth(editor->fontMetrics().horizontalAdvance(widest) + 48);
}

StoryDates::StoryDates(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::StoryDates>()) {
    ui_->setupUi(this);
    // Only the author's changes reach these: the program sets the editors with signals blocked.
    connect(ui_->startDate, &QDateTimeEdit::dateChanged, this, &StoryDates::startDateChanged);
    // Each time editor updates only its own part-of-day label; the label is the connection's
    // context object, so the connection ends when the label is destroyed.
    for (const auto& [editor, greeting] :
         {std::pair{ui_->startTime, ui_->startGreeting}, std::pair{ui_->endTime, ui_->endGreeting}})
        connect(editor, &QDateTimeEdit::timeChanged, greeting,
                [label = greeting](const QTime& time) { label->setText(timegreet(time)); });
    connect(ui_->setEnd, &QPushButton::clicked, this, &StoryDates::setEndClicked);
}

StoryDates::~StoryDates() = default;

void StoryDates::setUp(const Setup& setup) {
    const ControlNames& n = setup.names;
    const std::pair<QObject*, const char*> named[] = {
        {ui_->startCaption, n.startCaption},
        {ui_->startDate, n.startDate},
        {ui_->startTime, n.startTime},
        {ui_->startGreeting, n.startGreeting},
        {ui_->endCaption, n.endCaption},
        {ui_->endDate, n.endDate},
        {ui_->endTime, n.endTime},
        {ui_->endGreeting, n.endGreeting},
        {ui_->daysCaption, n.daysCaption},
        {ui_->days, n.days},
        {ui_->setEnd, n.setEnd},
    };
    for (const auto& [control, name] : named)
        control->setObjectName(QString::fromLatin1(name));
    daysCount_ = setup.daysCount;
    endFollowsStart_ = setup.endFollowsStart;
    const QDate today = store::Clock::today();
    for (QDateEdit* editor : {ui_->startDate, ui_->endDate})
        setUpDateEditor(editor, setup.dateFormat, today);
    for (QTimeEdit* editor : {ui_->startTime, ui_->endTime})
        editor->setTime(store::Clock::now().time());
}

// All four editors are set with signals blocked, so neither the end-follows-start handler nor the
// label connections fire; the labels are therefore written here directly. For a scene, a two-hour
// span across midnight counts as 0 whole days between the moments.
void StoryDates::load(const QDateTime& start, const QDateTime& end) {
    setDateQuietly(ui_->startDate, start.date());
    setTimeQuietly(ui_->startTime, start.time());
    setDateQuietly(ui_->endDate, end.date());
    setTimeQuietly(ui_->endTime, end.time());
    ui_->startGreeting->setText(timegreet(start));
    ui_->endGreeting->setText(timegreet(end));
    setDaysQuietly(ui_->days, daysCount_ == DaysCount::BetweenDates ? wholeDaysBetweenDates(start.date(), end.date())
                                                                    : store::wholeDaysBetween(start, end));
}

// Both dates become today while "Days" becomes 1, so pressing "Set" straight away moves the end to
// tomorrow.
void StoryDates::reset(const QDate& today) {
    setDaysQuietly(ui_->days, 1);
    setDateQuietly(ui_->startDate, today);
    setDateQuietly(ui_->endDate, today);
}

QDateTime StoryDates::start() const { return eventMoment(ui_->startDate->date(), ui_->startTime->time()); }

QDateTime StoryDates::end() const { return eventMoment(ui_->endDate->date(), ui_->endTime->time()); }

// Example: start 10 May with "Days" 3 puts the end on 13 May; the end's time of day is left as it
// is.
void StoryDates::setEndFromDays() { setDateQuietly(ui_->endDate, ui_->startDate->date().addDays(daysIn(ui_->days))); }

// The end goes to the day after the start whatever "Days" holds; a chapter's start moved to 4 June
// puts its end on 5 June.
void StoryDates::startDateChanged() {
    if (endFollowsStart_)
        setDateQuietly(ui_->endDate, ui_->startDate->date().addDays(1));
}

void StoryDates::setCaptionWidth(int width) { ui_->DatesLayout->setColumnMinimumWidth(0, width); }

QList<QWidget*> StoryDates::editors() const {
    return {ui_->startDate, ui_->startTime, ui_->endDate, ui_->endTime, ui_->days};
}

} // namespace inkhaven::structure
