#pragma once

#include "ui/page.h"

#include <memory>

namespace Ui {
class StatisticsPage;
}

namespace inkhaven::stats {

class BookStatistics;
class CountChart;
class ScheduleChart;

// The "Statistics" page: the current book's writing schedule, character appearances and plot
// appearances, each chart on a tab of its own. The figures come from BookStatistics; the page
// only draws them.
class StatisticsPage : public ui::Page {
    Q_OBJECT
public:
    explicit StatisticsPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~StatisticsPage() override;

    QString caption() const override { return QStringLiteral("Statistics"); }
    void pageShown() override { TabSheet6Show(); }

    // The page was shown: the tables are rebuilt and the three charts redrawn from them.
    void TabSheet6Show();
    // The schedule tab was shown: its caption gets today's date.
    void TabSheet7Show();

    BookStatistics& statistics() const { return *statistics_; }
    ScheduleChart& scheduleChart() const { return *schedule_; }
    CountChart& characterChart() const { return *characters_; }
    CountChart& plotChart() const { return *plots_; }

private:
    // Selecting or saving a book, or a change of a scene's cast.
    void recount();
    // Draws the charts whose tables changed, once the page can be seen (or right away when told).
    void drawChanged(bool evenHidden);
    void reportFailure(bool ok);

    std::unique_ptr<Ui::StatisticsPage> ui_;
    BookStatistics* statistics_;
    ScheduleChart* schedule_ = nullptr;
    CountChart* characters_ = nullptr;
    CountChart* plots_ = nullptr;
    bool scheduleChanged_ = true;
    bool charactersChanged_ = true;
    bool plotsChanged_ = true;
};

} // namespace inkhaven::stats
