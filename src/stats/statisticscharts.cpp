#include "stats/statisticscharts.h"

#include "stats/chartorder.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QDateTimeAxis>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace inkhaven::stats {
namespace {

const QColor blue(0, 0, 255);
const QColor fuchsia(255, 0, 255);
const QColor teal(0, 128, 128);
const QColor red(255, 0, 0);

QFont arial(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Colours for bars that each have their own, after the series' own colour.
const std::vector<QColor>& barColours() {
    static const std::vector<QColor> colours = {
        QColor(231, 76, 60),  QColor(46, 134, 193), QColor(39, 174, 96),  QColor(142, 68, 173),
        QColor(243, 156, 18), QColor(22, 160, 133), QColor(211, 84, 0),   QColor(52, 73, 94),
        QColor(241, 196, 15), QColor(155, 89, 182), QColor(26, 188, 156),
    };
    return colours;
}

QColor barColour(const QColor& seriesColour, std::size_t index) {
    if (index == 0)
        return seriesColour;
    const std::vector<QColor>& colours = barColours();
    return colours[(index - 1) % colours.size()];
}

// Category axes drop a label that is already there, which would move every later label off its
// bar; a repeated name (two codes alike in their first 20 characters) gets invisible marks.
QStringList distinctLabels(const QStringList& names) {
    QStringList labels;
    QSet<QString> seen;
    for (QString label : names) {
        while (seen.contains(label))
            label += QChar(0x200B);
        seen.insert(label);
        labels << label;
    }
    return labels;
}

void styleAxis(QAbstractAxis& axis, const QString& title, const QFont& titleFont, const QColor& titleColour,
               const QFont& labelFont, const QColor& labelColour) {
    axis.setTitleText(title);
    axis.setTitleFont(titleFont);
    axis.setTitleBrush(titleColour);
    axis.setLabelsFont(labelFont);
    axis.setLabelsBrush(labelColour);
}

void styleChart(QChart& chart, const QString& title, int titlePixels) {
    // A theme sets fonts and colours of its own, so it comes first.
    chart.setTheme(QChart::ChartThemeLight);
    chart.setTitle(title);
    chart.setTitleFont(arial(titlePixels, true));
    chart.setTitleBrush(blue);
    chart.setBackgroundBrush(Qt::white);
    chart.setBackgroundRoundness(0);
}

void removeAxes(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

QDateTime dayStart(QDate date) { return QDateTime(date, QTime(0, 0)); }

} // namespace

// The counts written above the bars, red on white. One item paints them all and follows the
// plot area, so a chart of hundreds of bars does not carry hundreds of items.
class BarMarks : public QGraphicsItem {
public:
    BarMarks(QChart& chart) : QGraphicsItem(&chart), chart_(chart) {
        setZValue(10);
        QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] { place(); });
    }

    void show(QAbstractSeries* series, std::vector<qint64> counts) {
        series_ = series;
        counts_ = std::move(counts);
        place();
    }

    QRectF boundingRect() const override { return bounds_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setFont(font_);
        const QFontMetrics metrics(font_);
        for (std::size_t i = 0; i < counts_.size() && i < tops_.size(); ++i) {
            const QString text = QString::number(counts_[i]);
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
            box.moveCenter(tops_[i]);
            box.moveBottom(tops_[i].y() - 2);
            painter->setPen(QColor(160, 160, 160));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
            painter->setPen(red);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }

private:
    void place() {
        prepareGeometryChange();
        tops_.clear();
        if (series_ != nullptr)
            for (std::size_t i = 0; i < counts_.size(); ++i)
                tops_.push_back(chart_.mapToPosition(QPointF(qreal(i), qreal(counts_[i])), series_));
        bounds_ = chart_.rect().adjusted(-20, -40, 20, 20);
        update();
    }

    QChart& chart_;
    QAbstractSeries* series_ = nullptr;
    std::vector<qint64> counts_;
    std::vector<QPointF> tops_;
    QRectF bounds_;
    QFont font_ = arial(13, false);
};

ScheduleChart::ScheduleChart() {
    styleChart(*this, QStringLiteral("Book Project Schedule"), 16);
    legend()->setVisible(true);
    legend()->setAlignment(Qt::AlignRight);
    today_ = new QGraphicsSimpleTextItem(this);
    today_->setPos(10, 8);
    today_->setFont(arial(12, false));
    showRows({});
}

void ScheduleChart::setTodayCaption(const QString& text) { today_->setText(text); }

QString ScheduleChart::todayCaption() const { return today_->text(); }

void ScheduleChart::showRows(const std::vector<ScheduleRow>& rows) {
    const std::vector<ScheduleRow> ordered = scheduleChartOrder(rows);
    removeAllSeries();
    removeAxes(*this);

    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("d/M"));
    styleAxis(*dates, QStringLiteral("Date"), arial(11, false), blue, arial(11, false), teal);
    auto* chapters = new QCategoryAxis;
    chapters->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    styleAxis(*chapters, QStringLiteral("Chapter"), arial(16, true), blue, arial(15, true), fuchsia);
    chapters->setGridLineVisible(false);
    // The first bar at the top, as a schedule is read.
    chapters->setReverse(true);
    chapters->setRange(-0.5, std::max<qreal>(0.5, qreal(ordered.size()) - 0.5));
    addAxis(dates, Qt::AlignBottom);
    addAxis(chapters, Qt::AlignLeft);

    QStringList names;
    for (const ScheduleRow& row : ordered)
        names << row.chapter;
    const QStringList labels = distinctLabels(names);

    // The legend is laid out once, after the last series, not once per series.
    legend()->setVisible(false);
    QDate first, last;
    std::vector<QLineSeries*> bars;
    bars.reserve(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const ScheduleRow& row = ordered[i];
        auto* bar = new QLineSeries;
        bar->setName(row.chapter);
        QPen pen(barColour(QColor(247, 193, 9), i));
        pen.setWidth(8);
        pen.setCapStyle(Qt::FlatCap);
        bar->setPen(pen);
        if (row.start.isValid() && row.end.isValid()) {
            bar->append(qreal(dayStart(row.start).toMSecsSinceEpoch()), qreal(i));
            bar->append(qreal(dayStart(row.end).toMSecsSinceEpoch()), qreal(i));
            const QDate low = std::min(row.start, row.end);
            const QDate high = std::max(row.start, row.end);
            first = first.isValid() ? std::min(first, low) : low;
            last = last.isValid() ? std::max(last, high) : high;
        }
        chapters->append(labels[qsizetype(i)], qreal(i));
        bars.push_back(bar);
    }
    for (QLineSeries* bar : bars)
        addSeries(bar);
    for (QLineSeries* bar : bars) {
        bar->attachAxis(dates);
        bar->attachAxis(chapters);
    }
    if (!first.isValid())
        first = last = QDate::currentDate();
    // A day either side, so that a bar never sits on the frame.
    dates->setRange(dayStart(first.addDays(-1)), dayStart(last.addDays(1)));
    legend()->setVisible(true);
}

CountChart::CountChart(const CountChartLook& look) : look_(look) {
    styleChart(*this, look_.title, 19);
    legend()->setVisible(false);
    marks_ = new BarMarks(*this);
    showRows({});
}

void CountChart::showRows(const std::vector<CountRow>& rows) {
    const std::vector<CountRow> ordered = countChartOrder(rows);
    removeAllSeries();
    removeAxes(*this);

    // Each bar has its own colour: bar i belongs to set i modulo the number of colours and is
    // 0 in the others, so a stacked series draws it alone in its slot.
    const std::size_t colours = std::min<std::size_t>(ordered.size(), barColours().size() + 1);
    auto* series = new QStackedBarSeries;
    series->setName(look_.seriesName);
    series->setBarWidth(0.5);
    QList<QBarSet*> sets;
    for (std::size_t k = 0; k < colours; ++k) {
        auto* set = new QBarSet(look_.seriesName);
        set->setColor(barColour(look_.seriesColour, k));
        set->setBorderColor(barColour(look_.seriesColour, k).darker(130));
        QList<qreal> values(qsizetype(ordered.size()), 0.0);
        for (std::size_t i = k; i < ordered.size(); i += colours)
            values[qsizetype(i)] = qreal(ordered[i].count);
        set->append(values);
        sets << set;
    }
    series->append(sets);
    addSeries(series);

    QStringList names;
    qint64 highest = 0;
    std::vector<qint64> counts;
    for (const CountRow& row : ordered) {
        names << row.name;
        highest = std::max(highest, row.count);
        counts.push_back(row.count);
    }
    auto* nameAxis = new QBarCategoryAxis;
    nameAxis->append(distinctLabels(names));
    styleAxis(*nameAxis, look_.axisTitle, arial(16, true), fuchsia, arial(look_.nameLabelPixels, look_.boldNameLabels),
              blue);
    auto* countAxis = new QValueAxis;
    styleAxis(*countAxis, QStringLiteral("Scene Appearance"), arial(16, true), fuchsia, arial(15, true), blue);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    // Whole steps, about eight of them, with room above the highest bar for its mark.
    const qint64 step = std::max<qint64>(1, qint64(std::ceil(double(highest) / 8.0)));
    const qint64 top = (highest / step + 1) * step;
    countAxis->setTickType(QValueAxis::TicksDynamic);
    countAxis->setTickAnchor(0);
    countAxis->setTickInterval(qreal(step));
    countAxis->setRange(0, qreal(top));
    addAxis(nameAxis, Qt::AlignBottom);
    addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(nameAxis);
    series->attachAxis(countAxis);
    marks_->show(series, std::move(counts));
}

} // namespace inkhaven::stats
