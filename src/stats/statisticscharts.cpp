#include "stats/statisticscharts.h"

#include "stats/chartorder.h"
#include "store/clock.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QDateTimeAxis>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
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

// The schedule's legend: a swatch 40 pixels wide in the bar's colour and the chapter, one entry
// per bar, to the right of the plot area. Entries that do not fit the chart's height are left
// out, as a long legend would be cut anyway.
class SwatchLegend : public QGraphicsItem {
public:
    static constexpr int swatchWidth = 40;

    SwatchLegend(QChart& chart) : QGraphicsItem(&chart), chart_(chart) {
        setZValue(10);
        QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] { place(); });
    }

    void setEntries(std::vector<std::pair<QColor, QString>> entries) {
        entries_ = std::move(entries);
        const QFontMetrics metrics(font_);
        int widest = 0;
        for (const auto& entry : entries_)
            widest = std::max(widest, metrics.horizontalAdvance(entry.second));
        width_ = entries_.empty() ? 0 : swatchWidth + 6 + std::min(widest, 160) + 12;
        QMargins margins = chart_.margins();
        margins.setRight(10 + width_);
        chart_.setMargins(margins);
        place();
    }

    QStringList labels() const {
        QStringList result;
        for (const auto& entry : entries_)
            result << entry.second;
        return result;
    }

    QRectF boundingRect() const override { return bounds_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QFontMetrics metrics(font_);
        const int rowHeight = metrics.height() + 4;
        const int fitting = std::min<int>(int(entries_.size()), int(bounds_.height()) / rowHeight);
        painter->setFont(font_);
        for (int i = 0; i < fitting; ++i) {
            const qreal y = bounds_.top() + i * rowHeight;
            const auto& [colour, text] = entries_[std::size_t(i)];
            painter->setPen(colour.darker(130));
            painter->setBrush(colour);
            painter->drawRect(QRectF(bounds_.left(), y + rowHeight / 2.0 - 4, swatchWidth, 8));
            painter->setPen(Qt::black);
            const QRectF textBox(bounds_.left() + swatchWidth + 6, y, bounds_.width() - swatchWidth - 6, rowHeight);
            painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(text, Qt::ElideRight, int(textBox.width())));
        }
    }

private:
    void place() {
        prepareGeometryChange();
        const QRectF plot = chart_.plotArea();
        const int rowHeight = QFontMetrics(font_).height() + 4;
        const qreal height = std::min<qreal>(qreal(entries_.size()) * rowHeight, chart_.rect().height() - 20);
        const qreal top = std::max<qreal>(10, plot.center().y() - height / 2);
        bounds_ = QRectF(chart_.rect().right() - width_, top, width_, std::max<qreal>(0, height));
        update();
    }

    QChart& chart_;
    std::vector<std::pair<QColor, QString>> entries_;
    int width_ = 0;
    QRectF bounds_;
    QFont font_ = arial(11, false);
};

ScheduleChart::ScheduleChart() {
    styleChart(*this, QStringLiteral("Book Project Schedule"), 16);
    legend()->setVisible(false);
    legend_ = new SwatchLegend(*this);
    today_ = new QGraphicsSimpleTextItem(this);
    today_->setPos(10, 8);
    today_->setFont(arial(12, false));
    connect(this, &QChart::plotAreaChanged, this, &ScheduleChart::fitBars);
    showRows({});
}

void ScheduleChart::setTodayCaption(const QString& text) { today_->setText(text); }

QString ScheduleChart::todayCaption() const { return today_->text(); }

QStringList ScheduleChart::legendLabels() const { return legend_->labels(); }

void ScheduleChart::showRows(const std::vector<ScheduleRow>& rows) {
    if (shown_ == rows)
        return;
    shown_ = rows;
    const std::vector<ScheduleRow> ordered = scheduleChartOrder(rows);
    removeAllSeries();
    removeAxes(*this);
    bars_ = int(ordered.size());

    // A horizontal bar chart puts its first category at the bottom; the earliest start goes at
    // the top, as a schedule is read, so the categories run backwards.
    const std::size_t colours = std::min<std::size_t>(ordered.size(), barColours().size() + 1);
    const QColor seriesColour(247, 193, 9);
    auto* series = new QHorizontalStackedBarSeries;
    auto* lead = new QBarSet(QString());
    lead->setBrush(Qt::NoBrush);
    lead->setPen(Qt::NoPen);
    QList<qreal> leads(qsizetype(ordered.size()), 0.0);
    std::vector<QList<qreal>> spans(colours, QList<qreal>(qsizetype(ordered.size()), 0.0));
    QStringList names;
    std::vector<std::pair<QColor, QString>> entries;
    QDate first, last;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const ScheduleRow& row = ordered[i];
        const qsizetype slot = qsizetype(ordered.size() - 1 - i);
        names.prepend(row.chapter);
        entries.emplace_back(barColour(seriesColour, i % std::max<std::size_t>(colours, 1)), row.chapter);
        if (!row.start.isValid() || !row.end.isValid())
            continue;
        const QDate low = std::min(row.start, row.end);
        const QDate high = std::max(row.start, row.end);
        const qreal from = qreal(dayStart(low).toMSecsSinceEpoch());
        leads[slot] = from;
        spans[i % colours][slot] = qreal(dayStart(high).toMSecsSinceEpoch()) - from;
        first = first.isValid() ? std::min(first, low) : low;
        last = last.isValid() ? std::max(last, high) : high;
    }
    lead->append(leads);
    series->append(lead);
    for (std::size_t k = 0; k < colours; ++k) {
        auto* set = new QBarSet(QString());
        set->setColor(barColour(seriesColour, k));
        set->setBorderColor(barColour(seriesColour, k).darker(130));
        set->append(spans[k]);
        series->append(set);
    }
    addSeries(series);

    auto* chapters = new QBarCategoryAxis;
    chapters->append(distinctLabels(names));
    styleAxis(*chapters, QStringLiteral("Chapter"), arial(16, true), blue, arial(15, true), fuchsia);
    chapters->setGridLineVisible(false);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("d/M"));
    styleAxis(*dates, QStringLiteral("Date"), arial(11, false), blue, arial(11, false), teal);
    addAxis(chapters, Qt::AlignLeft);
    addAxis(dates, Qt::AlignBottom);
    series->attachAxis(chapters);
    series->attachAxis(dates);
    if (!first.isValid())
        first = last = store::Clock::today();
    // A day either side, so that a bar never sits on the frame.
    dates->setRange(dayStart(first.addDays(-1)), dayStart(last.addDays(1)));
    legend_->setEntries(std::move(entries));
    fitBars();
}

void ScheduleChart::fitBars() {
    // Bars 8 pixels high, or the whole slot when the chapters are too many for that.
    const auto all = series();
    auto* bars = all.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(all.front());
    if (bars == nullptr || bars_ == 0)
        return;
    const qreal slot = plotArea().height() / bars_;
    const qreal width = slot > 0 ? std::min<qreal>(1.0, 8.0 / slot) : 0.5;
    if (!qFuzzyCompare(bars->barWidth(), width))
        bars->setBarWidth(width);
}

CountChart::CountChart(const CountChartLook& look) : look_(look) {
    styleChart(*this, look_.title, 19);
    legend()->setVisible(false);
    marks_ = new BarMarks(*this);
    showRows({});
}

void CountChart::showRows(const std::vector<CountRow>& rows) {
    if (shown_ == rows)
        return;
    shown_ = rows;
    const std::vector<CountRow> ordered = countChartOrder(rows);
    // The marks let go of the series before it goes.
    marks_->show(nullptr, {});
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
