#pragma once

#include "stats/chartview.h"
#include "stats/statistics.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace inkhaven::stats {

// The writing schedule as a Gantt chart: one horizontal bar per chapter from its project start
// to its project end, earliest start at the top, chapters on the left, dates ("d/M") below, each
// bar in its own colour with its own legend entry to the right (a swatch 40 pixels wide). A
// chapter without both dates has its label and legend entry but no bar.
class ScheduleChart : public ChartView {
    Q_OBJECT
public:
    explicit ScheduleChart(ui::Prompter& prompter, QWidget* parent = nullptr);
    // Replaces what the chart shows by rows (a schedule table, in its own order).
    void showRows(const std::vector<ScheduleRow>& rows);
    // The caption in the top left corner.
    void setTodayCaption(const QString& text);
    QString todayCaption() const { return today_; }
    // The bars top to bottom.
    const std::vector<ScheduleRow>& bars() const { return bars_; }
    // The legend's entries, top to bottom.
    QStringList legendLabels() const;
    // Where bar i is drawn (empty for a chapter without both dates), and in which colour.
    QRectF barRect(std::size_t i) const;
    QColor barColourAt(std::size_t i) const;

protected:
    void drawChart(QPainter& painter, const QRectF& area) const override;

private:
    struct Layout;
    Layout layout(const QRectF& area) const;

    std::optional<std::vector<ScheduleRow>> shown_;
    std::vector<ScheduleRow> bars_;
    QDate first_;
    QDate last_;
    QString today_;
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

// A count table as vertical bars half as wide as their slots, smallest count first, each bar in
// its own colour and its count written above it (red on white). Where the bars are too many for
// every name or count to be read, every so many is written.
class CountChart : public ChartView {
    Q_OBJECT
public:
    CountChart(const CountChartLook& look, ui::Prompter& prompter, QWidget* parent = nullptr);
    void showRows(const std::vector<CountRow>& rows);
    const CountChartLook& look() const { return look_; }
    // The bars left to right.
    const std::vector<CountRow>& bars() const { return bars_; }
    // Where bar i is drawn, and in which colour.
    QRectF barRect(std::size_t i) const;
    QColor barColourAt(std::size_t i) const;

protected:
    void drawChart(QPainter& painter, const QRectF& area) const override;

private:
    struct Layout;
    Layout layout(const QRectF& area) const;

    CountChartLook look_;
    std::optional<std::vector<CountRow>> shown_;
    std::vector<CountRow> bars_;
    qint64 highest_ = 0;
};

} // namespace inkhaven::stats
