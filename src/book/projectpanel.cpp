/*
 * Drives the Project sub-page: two number edits for the target and current words, two date pickers
 * for start and end, and two bars with their captions. showBook and startNew fill the editors
 * while settingDates_ is active. During that time, date changes neither recompute the end-date
 * schedule nor count as the author's, and the figures are computed afterwards from what the
 * editors hold. Changes the author makes are passed on as editedByAuthor, and the Book page
 * decides what to do with them.
 */
#include "book/projectpanel.h"

#include "book/progress.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "ui/standardicon.h"

#include "ui_projectpanel.h"

namespace inkhaven::book {

ProjectPanel::ProjectPanel(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::ProjectPanel>()) {
    ui_->setupUi(this);
    ui_->SpeedButton1->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    // The pickers start at midnight today; a date set later keeps the picker's time of day.
    const QDateTime today(store::Clock::today(), QTime(0, 0));
    // Both pickers get the short date format and start at the same midnight.
    for (QDateTimeEdit* picker : {ui_->DTPJ1, ui_->DTPJ2}) {
        picker->setDisplayFormat(store::shortDateFormat());
        picker->setDateTime(today);
    }
    // Both bars start green. setBarColour records the state on the bar, so later calls restyle
    // only on a change.
    setBarColour(ui_->Gauge1, false);
    setBarColour(ui_->Gauge2, false);
    ui_->targetnum->setValue(0);
    ui_->currentnum->setValue(0);

    // A change of "Current" (typed, delivered or shown) recomputes the word count; a change of
    // "Target" alone waits for the next one.
    connect(ui_->currentnum, &QLineEdit::textChanged, this, &ProjectPanel::showWords);
    connect(ui_->DTPJ2, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!settingDates_.active())
            projectEndChanged();
    });
    for (NumberEdit* edit : {ui_->targetnum, ui_->currentnum})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT editedByAuthor(edit); });
    for (QDateTimeEdit* picker : {ui_->DTPJ1, ui_->DTPJ2})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker] {
            if (!settingDates_.active())
                Q_EMIT editedByAuthor(picker);
        });
}

ProjectPanel::~ProjectPanel() = default;

void ProjectPanel::showBook(qint64 target, qint64 current, const QDateTime& start, const QDateTime& end) {
    ui_->targetnum->setValue(target);
    ui_->currentnum->setValue(current);
    // Called explicitly because setting "Current" to the same text as before may emit no
    // textChanged, while the target may still have changed.
    showWords();
    {
        const ui::Filling::Scope filling(settingDates_);
        ui_->DTPJ1->setDateTime(start);
        ui_->DTPJ2->setDateTime(end);
    }
    // Computed once here, because the settingDates_ scope kept projectEndChanged from running
    // while the dates were set.
    showSchedule(scheduleOnSelection(projectStart(), projectEnd(), store::Clock::now()));
}

void ProjectPanel::startNew(const QDate& today) {
    ui_->targetnum->setValue(0);
    ui_->currentnum->setValue(0);
    {
        const ui::Filling::Scope filling(settingDates_);
        // setDate keeps each picker's time of day, as the header promises.
        ui_->DTPJ1->setDate(today);
        ui_->DTPJ2->setDate(today);
    }
    // The figures of the book shown before do not belong to the new one.
    showSchedule(scheduleOnSelection(projectStart(), projectEnd(), store::Clock::now()));
}

// Goes through setValue, so textChanged updates the words figure. textEdited does not fire, so no
// editedByAuthor is emitted for a delivered count.
void ProjectPanel::setCurrent(qint64 words) { ui_->currentnum->setValue(words); }

qint64 ProjectPanel::target() const { return ui_->targetnum->value(); }
qint64 ProjectPanel::current() const { return ui_->currentnum->value(); }
QDateTime ProjectPanel::projectStart() const { return ui_->DTPJ1->dateTime(); }
QDateTime ProjectPanel::projectEnd() const { return ui_->DTPJ2->dateTime(); }

QList<QWidget*> ProjectPanel::editors() const { return {ui_->targetnum, ui_->currentnum, ui_->DTPJ1, ui_->DTPJ2}; }

QToolButton* ProjectPanel::countButton() const { return ui_->SpeedButton1; }

void ProjectPanel::showWords() {
    const WordProgress progress = wordProgress(target(), current());
    ui_->Gauge1->setValue(progress.bar);
    ui_->Label79->setText(progress.wordsLeftText);
}

void ProjectPanel::showSchedule(const ScheduleProgress& progress) {
    ui_->Label74->setText(progress.daysText);
    ui_->Label78->setText(progress.daysLeftText);
    setBarColour(ui_->Gauge2, progress.late);
    ui_->Gauge2->setValue(progress.bar);
}

void ProjectPanel::projectEndChanged() {
    showSchedule(scheduleOnEndChange(projectStart(), projectEnd(), store::Clock::now()));
}

void ProjectPanel::setBarColour(QProgressBar* bar, bool late) {
    // A style sheet given again still polishes the bar anew.
    if (bar->property("late").isValid() && bar->property("late").toBool() == late)
        return;
    bar->setProperty("late", late);
    const QString fill = late ? QStringLiteral("rgb(255, 0, 0)") : QStringLiteral("rgb(0, 255, 0)");
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; text-align: center; }"
                                      " QProgressBar::chunk { background-color: %1; }")
                           .arg(fill));
}

} // namespace inkhaven::book
