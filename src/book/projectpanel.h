#pragma once

#include "ui/filling.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class QProgressBar;
class QToolButton;

namespace Ui {
class ProjectPanel;
}

namespace inkhaven::book {

struct ScheduleProgress;

// The "Project" sub-page of the book editor: the word-count target and the schedule of the
// current book with their progress figures. It shows what it is given; the Book page decides
// when values come from the row and when they go back into it.
class ProjectPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProjectPanel(QWidget* parent = nullptr);
    ~ProjectPanel() override;

    // A book was selected: its stored values and both figures.
    void showBook(qint64 target, qint64 current, const QDateTime& start, const QDateTime& end);
    // A new book: no words yet, the schedule starts and ends today (each date keeps its time of day).
    void startNew(const QDate& today);
    // A word count delivered from elsewhere goes into "Current" like typing does.
    void setCurrent(qint64 words);

    qint64 target() const;
    qint64 current() const;
    QDateTime projectStart() const;
    QDateTime projectEnd() const;

    // The four editors the author enters.
    QList<QWidget*> editors() const;
    QToolButton* countButton() const;

Q_SIGNALS:
    // The author typed into or picked in one of the four editors.
    void editedByAuthor(QWidget* editor);

private:
    void showWords();
    void showSchedule(const ScheduleProgress& progress);
    void projectEndChanged();
    static void setBarColour(QProgressBar* bar, bool late);

    std::unique_ptr<Ui::ProjectPanel> ui_;
    ui::Filling settingDates_;
};

} // namespace inkhaven::book
