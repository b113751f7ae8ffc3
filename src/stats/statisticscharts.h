#pragma once

#include "stats/statistics.h"

#include <QChart>
#include <QColor>
#include <QString>

#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;

namespace inkhaven::stats {

class BarMarks;
class SwatchLegend;

// The writing schedule as a Gantt chart: one horizontal bar per chapter from its project start
// to its project end, earliest start at the top, each bar in its own colour with its own legend
// entry. A chapter without both dates has its label and legend entry but no bar.
//
// The bars are a horizontal stacked series: an invisible segment from the epoch to the start,
// then the visible one to the end. Bar i belongs to colour set i modulo the number of colours,
// so a book of a thousand chapters costs a few series, not a thousand.
class ScheduleChart : public QChart {
    Q_OBJECT
public:
    ScheduleChart();
    // Replaces what the chart shows by rows (a schedule table, in its own order). Rebuilding a
    // chart of a large book costs more than its data, so the same rows leave it as it is.
    void showRows(const std::vector<ScheduleRow>& rows);
    // The caption in the top left corner.
    void setTodayCaption(const QString& text);
    QString todayCaption() const;
    // The legend's entries, top to bottom.
    QStringList legendLabels() const;

private:
    void fitBars();

    QGraphicsSimpleTextItem* today_;
    SwatchLegend* legend_;
    // What is drawn: showing the same rows again draws nothing anew.
    std::optional<std::vector<ScheduleRow>> shown_;
    int bars_ = 0;
};

// How a count chart names and colours what it shows.
struct CountChartLook {
    QString title;
    QString seriesName;
    QString axisTitle;
    QColor seriesColour;
    // The font of the names under the bars.
    int nameLabelPixels = 13;
    bool boldNameLabels = false;
};

// A count table as vertical bars, smallest count first, each bar in its own colour and its
// count written above it.
class CountChart : public QChart {
    Q_OBJECT
public:
    explicit CountChart(const CountChartLook& look);
    void showRows(const std::vector<CountRow>& rows);

private:
    CountChartLook look_;
    BarMarks* marks_;
    std::optional<std::vector<CountRow>> shown_;
};

} // namespace inkhaven::stats
