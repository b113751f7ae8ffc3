#pragma once

#include <QDateTime>
#include <QWidget>

#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace Ui {
class StoryDates;
}

namespace inkhaven::structure {

// The story's dates of a chapter or a scene: "Start" and "End", each a date and a time of day
// with the part-of-day word beside it, and "Days" with "Set", which puts the end that many days
// after the start. The same panel serves the chapter and the scene; each gives its controls the
// names they are known by.
class StoryDates : public QWidget {
    Q_OBJECT
public:
    // The names of the controls, as the program has always called them.
    struct ControlNames {
        const char* startCaption;
        const char* startDate;
        const char* startTime;
        const char* startGreeting;
        const char* endCaption;
        const char* endDate;
        const char* endTime;
        const char* endGreeting;
        const char* daysCaption;
        const char* days;
        const char* setEnd;
    };
    // How "Days" is counted when a record is shown: between the two calendar dates (a chapter)
    // or between the two moments, whole days cut off (a scene).
    enum class DaysCount { BetweenDates, BetweenMoments };
    struct Setup {
        ControlNames names;
        QString dateFormat;
        DaysCount daysCount;
        // The author changing the start date puts the end on the next day (a chapter).
        bool endFollowsStart;
    };

    explicit StoryDates(QWidget* parent = nullptr);
    ~StoryDates() override;
    void setUp(const Setup& setup);

    void load(const QDateTime& start, const QDateTime& end);
    // A new record: both dates today, "Days" 1; the times of day stay as they are.
    void reset(const QDate& today);
    // Each moment is its date editor's date at its time editor's time of day.
    QDateTime start() const;
    QDateTime end() const;
    // "Set": the end date becomes the start date plus "Days".
    void setEndFromDays();
    // The editors whose entry begins the record's editing.
    QList<QWidget*> editors() const;
    // The captions take this width, so that the editors line up with those of the form around.
    void setCaptionWidth(int width);

Q_SIGNALS:
    void setEndClicked();

private:
    void startDateChanged();

    std::unique_ptr<Ui::StoryDates> ui_;
    DaysCount daysCount_ = DaysCount::BetweenDates;
    bool endFollowsStart_ = false;
};

// A "Days" box whose text is not a whole number counts as 0.
int daysIn(const QSpinBox* box);
// The program setting a date editor, a time editor or a "Days" box is not the author changing it.
void setDateQuietly(QDateEdit* editor, const QDate& date);
void setTimeQuietly(QTimeEdit* editor, const QTime& time);
void setDaysQuietly(QSpinBox* box, qint64 days);
// A date editor as the chapter and scene editors show it: the given format, any year from 100
// on (the zero date of a never-written column included), wide enough for its longest date.
void setUpDateEditor(QDateEdit* editor, const QString& format, const QDate& today);

} // namespace inkhaven::structure
