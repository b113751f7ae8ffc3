#pragma once

#include "stats/statistics.h"

#include <QObject>

#include <optional>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::stats {

// The three chart tables of the workspace's current book. It only computes: a chart shows the
// rows it is given and redraws when told that they changed. The tables keep their last content
// between rebuilds, as the charts do.
class BookStatistics : public QObject {
    Q_OBJECT
public:
    explicit BookStatistics(store::Workspace& workspace, QObject* parent = nullptr);

    const std::vector<ScheduleRow>& schedule() const { return schedule_; }
    const std::vector<CountRow>& characters() const { return characters_; }
    const std::vector<CountRow>& plots() const { return plots_; }
    // The database's error text of the last rebuild that failed, empty after one that worked.
    QString lastError() const { return lastError_; }

public Q_SLOTS:
    // Each rebuilds its table from the database for the current book (empty when there is
    // none) and emits its signal; false with lastError() when the database failed.
    bool chaptermemset();
    bool charrecount();
    bool plotrecount();
    // What showing the page does: the three in that order.
    bool rebuildAll();

Q_SIGNALS:
    void scheduleChanged();
    void charactersChanged();
    void plotsChanged();

private:
    std::optional<qint64> currentBook() const;
    template <typename Rows> bool rebuild(QString (*fill)(store::Database&, qint64, Rows&), Rows& rows);

    store::Workspace& workspace_;
    std::vector<ScheduleRow> schedule_;
    std::vector<CountRow> characters_;
    std::vector<CountRow> plots_;
    QString lastError_;
};

} // namespace inkhaven::stats
