#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>

class QDateEdit;
class QPushButton;
class QSpinBox;

namespace inkhaven::structure {

// The chapter's project dates on its "Project" tab: "Start" with "Get Last", "End", and "Days"
// with "Set". The panel remembers the project end of the chapters shown, for "Get Last".
class ProjectDates : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QDateEdit* start;
        QPushButton* getLast;
        QDateEdit* end;
        QSpinBox* days;
        QPushButton* setEnd;
    };
    ProjectDates(const Controls& controls, QObject* parent = nullptr);

    void load(const QDate& start, const QDate& end);
    // A new chapter: both dates today, "Days" 1.
    void reset(const QDate& today);
    // Project dates are days; they are stored at midnight.
    QDateTime start() const;
    QDateTime end() const;
    // The end now shown is what "Get Last" gives after the next chapter is shown (a save notes it).
    void noteVisitedEnd();
    // "Set": the end becomes the start plus "Days".
    void setEndFromDays();
    // "Get Last": the start becomes the project end of the chapter shown before, the end the day
    // after, "Days" 1.
    void getLast();
    QList<QWidget*> editors() const;

Q_SIGNALS:
    void setEndClicked();
    void getLastClicked();

private:
    Controls c_;
    QDate visitedEnd_;
    QDate lastVisitedEnd_;
};

} // namespace inkhaven::structure
