/*
 * Paints the two statistics charts: a chapter schedule as horizontal date bars, and a count table
 * as vertical bars. Each chart keeps the last table given to showRows and ignores an equal one, so
 * an unchanged table causes no repaint. It stores the rows in bars_ in the order
 * scheduleChartOrder or countChartOrder gives. All geometry is worked out afresh by layout() from
 * the area, the fonts and bars_, and both drawChart and barRect call it. The free helpers decide
 * which labels are written and how bars and upturned text are painted.
 */
#include "stats/statisticscharts.h"

#include "stats/chartorder.h"
#include "store/clock.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace inkhaven::stats {
namespace {

// Fixed colours for text, grid and axis lines; the bars take theirs from barColour instead.
const QColor blue(0, 0, 255);
const QColor fuchsia(255, 0, 255);
const QColor teal(0, 128, 128);
const QColor red(255, 0, 0);
const QColor gridColour(225, 225, 225);
const QColor axisColour(150, 150, 150);

// Bars take their colours in turn from this many.
constexpr std::size_t colourCount = 12;
// The schedule's bars are this high, or the whole slot where the chapters are too many for it.
constexpr qreal ganttBarHeight = 8;
// Longer names and chapter codes are cut with an ellipsis.
constexpr qreal widestLabel = 160;
// Upturned bar names are cut at this many pixels, which also caps the depth kept under the count
// chart's axis.
constexpr qreal widestUprightName = 120;
// The schedule legend's swatch width and the widest chapter text it keeps, both in pixels.
constexpr int legendSwatchWidth = 40;
constexpr int legendWidestText = 160;

// Every how many slots a label of the given extent fits without touching the one before.
std::size_t labelEvery(qreal slot, qreal extent) {
    // A zero slot (no bars) would divide by zero, so one is answered and every label counts as
    // written.
    if (slot <= 0)
        return 1;
    // Example: slots 5 pixels apart and labels 12 high give ceil(2.4) = 3, so every third label is
    // written.
    return std::max<std::size_t>(1, std::size_t(std::ceil(extent / slot)));
}

// Whether label i is written when only every nth fits: counted from the last, so the last bar
// (the highest, or the latest) is always named.
bool written(std::size_t i, std::size_t count, std::size_t every) { return (count - 1 - i) % every == 0; }

// Text turned to be read upwards, centred on centre.
void drawUpwards(QPainter& painter, const QPointF& centre, const QString& text) {
    // save and restore keep the translation and rotation from reaching later drawing.
    painter.save();
    painter.translate(centre);
    painter.rotate(-90);
    // The 4000 by 200 rectangle is centred on the moved origin, so AlignCenter puts the middle of
    // any shorter text on centre.
    painter.drawText(QRectF(-2000, -100, 4000, 200), Qt::AlignCenter, text);
    painter.restore();
}

// The light horizontal or vertical lines behind the bars and the two axis lines.
void drawFrame(QPainter& painter, const QRectF& plot) {
    painter.setPen(axisColour);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

// Bars in their colours: a border where they are wide enough for one, and without smoothing
// where they are thinner than a pixel, so that they stay solid.
void drawBar(QPainter& painter, const QRectF& bar, const QColor& colour) {
    // Below 4 pixels either way a border would cover most of the bar, so it is only filled.
    if (bar.width() >= 4 && bar.height() >= 4) {
        painter.setPen(colour.darker(130));
        painter.setBrush(colour);
        // Inset by half a pixel so the border's strokes fall inside the bar's rectangle.
        painter.drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.fillRect(bar, colour);
    }
}

// Midnight at the start of the date in local time; every schedule position is measured between
// such instants.
QDateTime dayStart(QDate date) { return QDateTime(date, QTime(0, 0)); }

} // namespace

// ----- The schedule

struct ScheduleChart::Layout {
    // The frame the bars live in: dates run across its width, chapters down its height, one slot
    // each.
    QRectF plot;
    qreal slot = 0;
    // Chapter labels are written for every chapterEvery-th bar, counted from the last.
    std::size_t chapterEvery = 1;
    // Room left of the plot for chapter labels, at most widestLabel.
    qreal chapterWidth = 0;
    // from is the left edge of the time axis and spanMs its length in milliseconds, never zero so
    // x() never divides by zero.
    QDateTime from;
    qint64 spanMs = 1;
    // Days between grid lines and date labels.
    int dayStep = 1;
    QRectF legend;
    // Only the first legendRows chapters get a legend entry; the rest would not fit the height.
    std::size_t legendRows = 0;
    qreal legendRowHeight = 0;

    qreal x(const QDateTime& when) const {
        // Linear: from maps to plot.left() and from plus spanMs to plot.right().
        return plot.left() + qreal(from.msecsTo(when)) / qreal(spanMs) * plot.width();
    }
};

ScheduleChart::ScheduleChart(ui::Prompter& prompter, QWidget* parent)
    : ChartView(QStringLiteral("Book Project Schedule"), 16, prompter, parent) {}

void ScheduleChart::setTodayCaption(const QString& text) {
    today_ = text;
    update();
}

// Lists every bar's chapter, though drawChart paints only the first legendRows of them when the
// height is short.
QStringList ScheduleChart::legendLabels() const {
    QStringList labels;
    for (const ScheduleRow& row : bars_)
        labels << row.chapter;
    return labels;
}

void ScheduleChart::showRows(const std::vector<ScheduleRow>& rows) {
    // An equal table changes nothing; shown_ is empty until the first call, so that one always
    // gets through.
    if (shown_ == rows)
        return;
    shown_ = rows;
    // The bar indexes used by barRect, barColourAt and the legend all refer to this order.
    bars_ = scheduleChartOrder(rows);
    first_ = last_ = QDate();
    for (const ScheduleRow& row : bars_) {
        // Undated chapters keep their slot and label but take no part in the date range.
        if (!row.start.isValid() || !row.end.isValid())
            continue;
        // A chapter whose end precedes its start is treated as running from end to start.
        const QDate low = std::min(row.start, row.end);
        const QDate high = std::max(row.start, row.end);
        // first_ and last_ stay null when no chapter has both dates; layout then places the axis
        // around today.
        first_ = first_.isValid() ? std::min(first_, low) : low;
        last_ = last_.isValid() ? std::max(last_, high) : high;
    }
    update();
}

// Colours repeat every colourCount bars: bar 12 gets bar 0's colour.
QColor ScheduleChart::barColourAt(std::size_t i) const { return barColour(QColor(247, 193, 9), i % colourCount); }

ScheduleChart::Layout ScheduleChart::layout(const QRectF& area) const {
    Layout at;
    const std::size_t count = bars_.size();
    const QFontMetricsF axisTitle(chartFont(16, true));
    const QFontMetricsF chapters(chartFont(15, true));
    const QFontMetricsF dates(chartFont(11, false));

    // The legend: the entries that fit the height, as a longer one would be cut anyway.
    const QFontMetricsF legend(chartFont(11, false));
    // Four pixels of spacing between legend entries.
    at.legendRowHeight = legend.height() + 4;
    // Example: 300 pixels of height and 18-pixel rows give (300 - 20) / 18 = 15 entries, or fewer
    // if the book has fewer chapters.
    at.legendRows =
        std::min<std::size_t>(count, std::size_t(std::max<qreal>(0, area.height() - 20) / at.legendRowHeight));
    qreal widest = 0;
    for (std::size_t i = 0; i < at.legendRows; ++i)
        widest = std::max(widest, legend.horizontalAdvance(bars_[i].chapter));
    // Swatch, 6-pixel gap, text capped at legendWidestText and 12 pixels of margin; zero when no
    // entry fits, which also drops the gap before the plot.
    const qreal legendWidth =
        at.legendRows == 0 ? 0 : legendSwatchWidth + 6 + std::min<qreal>(widest, legendWidestText) + 12;

    const qreal top = area.top() + 8;
    // Room below the plot for one line of dates and one for the axis title, with their gaps.
    const qreal bottom = area.bottom() - 8 - dates.height() - 4 - dates.height() - 6;
    // Each chapter gets an equal share of the plot's height; an empty book gets zero.
    at.slot = count == 0 ? 0 : (bottom - top) / qreal(count);
    at.chapterEvery = labelEvery(at.slot, chapters.height());
    widest = 0;
    // Only chapters whose label is written are measured, so a long code in a skipped slot does not
    // widen the margin.
    for (std::size_t i = 0; i < count; ++i)
        if (written(i, count, at.chapterEvery))
            widest = std::max(widest, chapters.horizontalAdvance(bars_[i].chapter));
    at.chapterWidth = std::min(widest, widestLabel);
    const qreal left = area.left() + 8 + axisTitle.height() + 6 + at.chapterWidth + 8;
    const qreal right = area.right() - 10 - legendWidth - (legendWidth > 0 ? 10 : 0);
    // At least one pixel each way, so a tiny area still gives a valid rectangle.
    at.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));

    const qreal legendHeight = qreal(at.legendRows) * at.legendRowHeight;
    // Centred on the plot's middle, but never starting within 10 pixels of the area's top.
    at.legend = QRectF(area.right() - 10 - legendWidth,
                       std::max(area.top() + 10, at.plot.center().y() - legendHeight / 2), legendWidth, legendHeight);

    // A day either side, so that a bar never sits on the frame.
    const QDate today = store::Clock::today();
    // With no dated chapter the axis runs from the day before today to the day after.
    at.from = dayStart((first_.isValid() ? first_ : today).addDays(-1));
    const QDateTime to = dayStart((last_.isValid() ? last_ : today).addDays(1));
    at.spanMs = std::max<qint64>(1, at.from.msecsTo(to));
    const qint64 days = std::max<qint64>(1, at.from.date().daysTo(to.date()));
    // About one date label per 60 pixels of plot, at least two.
    const qint64 ticks = std::max<qint64>(2, qint64(at.plot.width() / 60));
    // Days over the gaps between ticks, rounded up. Example: 30 days on a 600-pixel plot give 10
    // ticks and (30 + 8) / 9 = 4 days per step.
    at.dayStep = int(std::max<qint64>(1, (days + ticks - 2) / (ticks - 1)));
    return at;
}

// The layout is worked out again from chartArea(), so the answer follows what drawChart lays out
// for that area.
QRectF ScheduleChart::barRect(std::size_t i) const {
    const ScheduleRow& row = bars_.at(i);
    if (!row.start.isValid() || !row.end.isValid())
        return {};
    const Layout at = layout(chartArea());
    // Bars are 8 pixels high unless the slot is thinner.
    const qreal height = std::min(ganttBarHeight, at.slot);
    const qreal middle = at.plot.top() + (qreal(i) + 0.5) * at.slot;
    const qreal from = at.x(dayStart(std::min(row.start, row.end)));
    // A bar ends at the midnight that starts its end date, so a chapter starting and ending on one
    // day is given the one-pixel minimum width.
    const qreal to = at.x(dayStart(std::max(row.start, row.end)));
    return QRectF(from, middle - height / 2, std::max<qreal>(to - from, 1), height);
}

void ScheduleChart::drawChart(QPainter& painter, const QRectF& area) const {
    const Layout at = layout(area);
    const QFont dateFont = chartFont(11, false);
    const QFontMetricsF dates(dateFont);

    painter.setFont(chartFont(12, false));
    painter.setPen(Qt::black);
    // The caption sits at a fixed offset from the widget's top left, not from area.
    painter.drawText(QPointF(10, 8 + QFontMetricsF(painter.font()).ascent()), today_);

    // The dates below, every so many days, with a light line up through the bars.
    painter.setFont(dateFont);
    const QDateTime to = at.from.addMSecs(at.spanMs);
    // Dates start the day before the first start and step by dayStep while a day's midnight is
    // within the span.
    for (QDate day = at.from.date(); dayStart(day) <= to; day = day.addDays(at.dayStep)) {
        const qreal x = at.x(dayStart(day));
        painter.setPen(gridColour);
        painter.drawLine(QPointF(x, at.plot.top()), QPointF(x, at.plot.bottom()));
        painter.setPen(teal);
        // Each date label is 80 pixels wide, centred on its grid line.
        painter.drawText(QRectF(x - 40, at.plot.bottom() + 4, 80, dates.height()), Qt::AlignHCenter | Qt::AlignTop,
                         day.toString(QStringLiteral("d/M")));
    }
    painter.setPen(blue);
    painter.drawText(QRectF(at.plot.left(), at.plot.bottom() + 4 + dates.height() + 4, at.plot.width(), dates.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Date"));

    painter.setFont(chartFont(16, true));
    drawUpwards(painter, QPointF(area.left() + 8 + QFontMetricsF(painter.font()).height() / 2, at.plot.center().y()),
                QStringLiteral("Chapter"));

    const std::size_t count = bars_.size();
    const QFont chapterFont = chartFont(15, true);
    const QFontMetricsF chapters(chapterFont);
    painter.setFont(chapterFont);
    painter.setPen(fuchsia);
    for (std::size_t i = 0; i < count; ++i) {
        if (!written(i, count, at.chapterEvery))
            continue;
        const qreal middle = at.plot.top() + (qreal(i) + 0.5) * at.slot;
        // Right-aligned 8 pixels left of the plot and elided to chapterWidth.
        painter.drawText(QRectF(at.plot.left() - 8 - at.chapterWidth, middle - chapters.height() / 2, at.chapterWidth,
                                chapters.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         chapters.elidedText(bars_[i].chapter, Qt::ElideRight, at.chapterWidth));
    }

    painter.save();
    // Smoothing is off when slots are under 2 pixels, so thin bars are not blurred.
    painter.setRenderHint(QPainter::Antialiasing, at.slot >= 2);
    const qreal height = std::min(ganttBarHeight, at.slot);
    for (std::size_t i = 0; i < count; ++i) {
        const ScheduleRow& row = bars_[i];
        if (!row.start.isValid() || !row.end.isValid())
            continue;
        const qreal middle = at.plot.top() + (qreal(i) + 0.5) * at.slot;
        const qreal from = at.x(dayStart(std::min(row.start, row.end)));
        const qreal end = at.x(dayStart(std::max(row.start, row.end)));
        // Bars are at least one pixel high and wide here, so every dated chapter leaves a mark.
        drawBar(painter,
                QRectF(from, middle - std::max<qreal>(height, 1) / 2, std::max<qreal>(end - from, 1),
                       std::max<qreal>(height, 1)),
                barColourAt(i));
    }
    painter.restore();
    drawFrame(painter, at.plot);

    // The legend: a swatch in the bar's colour and the chapter, one entry per bar.
    const QFont legendFont = chartFont(11, false);
    const QFontMetricsF legend(legendFont);
    painter.setFont(legendFont);
    // Entry i uses bar i's colour, so the legend names the top legendRows bars.
    for (std::size_t i = 0; i < at.legendRows; ++i) {
        const qreal y = at.legend.top() + qreal(i) * at.legendRowHeight;
        const QColor colour = barColourAt(i);
        painter.setPen(colour.darker(130));
        painter.setBrush(colour);
        // The swatch is 8 pixels high, centred in its row.
        painter.drawRect(QRectF(at.legend.left(), y + at.legendRowHeight / 2 - 4, legendSwatchWidth, 8));
        painter.setPen(Qt::black);
        const QRectF text(at.legend.left() + legendSwatchWidth + 6, y, at.legend.width() - legendSwatchWidth - 6,
                          at.legendRowHeight);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         legend.elidedText(bars_[i].chapter, Qt::ElideRight, text.width()));
    }
}

// ----- The counts

struct CountChart::Layout {
    QRectF plot;
    // step is the distance between value lines and top the value at the plot's top edge; top is
    // never zero, so y() can divide by it.
    qint64 step = 1;
    qint64 top = 1;
    // Each bar's share of the plot's width.
    qreal slot = 0;
    // Whether names are turned upwards; when not, nameEvery stays 1 and every name is written.
    bool upright = false;
    std::size_t nameEvery = 1;
    // Height kept below the axis for the names.
    qreal nameDepth = 0;
    // Count marks above bars are written for every markEvery-th bar, counted from the last.
    std::size_t markEvery = 1;

    // 0 maps to plot.bottom() and top to plot.top().
    qreal y(qint64 value) const { return plot.bottom() - qreal(value) / qreal(top) * plot.height(); }
};

CountChart::CountChart(const CountChartLook& look, ui::Prompter& prompter, QWidget* parent)
    : ChartView(look.title, 19, prompter, parent), look_(look) {}

void CountChart::showRows(const std::vector<CountRow>& rows) {
    // An equal table changes nothing; shown_ is empty until the first call.
    if (shown_ == rows)
        return;
    shown_ = rows;
    bars_ = countChartOrder(rows);
    highest_ = 0;
    // highest_ sets the value scale and the width of the widest count mark.
    for (const CountRow& row : bars_)
        highest_ = std::max(highest_, row.count);
    update();
}

// As in the schedule, colours repeat every colourCount bars, here from the look's series colour.
QColor CountChart::barColourAt(std::size_t i) const { return barColour(look_.seriesColour, i % colourCount); }

CountChart::Layout CountChart::layout(const QRectF& area) const {
    Layout at;
    const std::size_t count = bars_.size();
    const QFontMetricsF axisTitle(chartFont(16, true));
    const QFontMetricsF values(chartFont(15, true));
    const QFontMetricsF names(chartFont(look_.nameLabelPixels, look_.boldNameLabels));
    const QFontMetricsF marks(chartFont(13, false));

    // Whole steps, about eight of them, with room above the highest bar for its mark.
    at.step = std::max<qint64>(1, qint64(std::ceil(double(highest_) / 8.0)));
    // Example: highest 17 gives step ceil(17 / 8) = 3 and top (5 + 1) * 3 = 18; highest 0 gives
    // step 1 and top 1. top always lies above the highest count, leaving room for its mark.
    at.top = (highest_ / at.step + 1) * at.step;

    // The value labels' margin is measured on top, the last number written there.
    const qreal left = area.left() + 8 + axisTitle.height() + 6 + values.horizontalAdvance(QString::number(at.top)) + 8;
    const qreal right = std::max(left + 1, area.right() - 20);
    // Each bar gets an equal share of the width between the value labels and a 20-pixel right
    // margin.
    at.slot = count == 0 ? 0 : (right - left) / qreal(count);

    // Names across when every one fits its slot, else upwards, every so many where even a line
    // of text is wider than a slot. Only slots wide enough to hold a name across are measured.
    at.upright = at.slot < 3 * names.height();
    // Slots under three text lines wide are upturned without measuring any name; otherwise the
    // search stops at the first name that lacks 6 pixels to spare.
    for (std::size_t i = 0; i < count && !at.upright; ++i)
        at.upright = names.horizontalAdvance(bars_[i].name) + 6 > at.slot;
    if (at.upright) {
        // Upturned names stand side by side one text line plus 2 pixels wide, which decides how
        // many are skipped.
        at.nameEvery = labelEvery(at.slot, names.height() + 2);
        qreal widest = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (written(i, count, at.nameEvery))
                widest = std::max(widest, names.horizontalAdvance(bars_[i].name));
        // Room for the longest written name up to widestUprightName, plus 8 pixels.
        at.nameDepth = std::min(widest, widestUprightName) + 8;
    } else {
        at.nameDepth = names.height() + 6;
    }
    // Marks are spaced by the box of the highest count (text plus 6) and a 4-pixel gap.
    at.markEvery = labelEvery(at.slot, marks.horizontalAdvance(QString::number(highest_)) + 6 + 4);

    // Half a value line plus 4 pixels below the area's top, so the top value label is not clipped.
    const qreal top = area.top() + values.height() / 2 + 4;
    // Below the plot: the names' depth, the axis title and margins.
    const qreal bottom = area.bottom() - 8 - axisTitle.height() - 4 - at.nameDepth;
    at.plot = QRectF(QPointF(left, top), QPointF(right, std::max(top + 1, bottom)));
    return at;
}

QRectF CountChart::barRect(std::size_t i) const {
    const Layout at = layout(chartArea());
    const qreal middle = at.plot.left() + (qreal(i) + 0.5) * at.slot;
    // Half the slot wide and centred in it; a count of 0 gives a zero-high rectangle on the axis.
    const qreal width = at.slot / 2;
    const qreal top = at.y(bars_.at(i).count);
    return QRectF(middle - width / 2, top, width, at.plot.bottom() - top);
}

void CountChart::drawChart(QPainter& painter, const QRectF& area) const {
    const Layout at = layout(area);
    const std::size_t count = bars_.size();

    // The counts up the left, with a light line across at each.
    const QFont valueFont = chartFont(15, true);
    const QFontMetricsF values(valueFont);
    painter.setFont(valueFont);
    // Value lines from 0 to top in steps of step, each labelled right-aligned 8 pixels left of the
    // plot.
    for (qint64 value = 0; value <= at.top; value += at.step) {
        const qreal y = at.y(value);
        painter.setPen(gridColour);
        painter.drawLine(QPointF(at.plot.left(), y), QPointF(at.plot.right(), y));
        painter.setPen(blue);
        painter.drawText(
            QRectF(area.left(), y - values.height() / 2, at.plot.left() - 8 - area.left(), values.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    const QFont titleFont = chartFont(16, true);
    const QFontMetricsF titles(titleFont);
    painter.setFont(titleFont);
    painter.setPen(fuchsia);
    drawUpwards(painter, QPointF(area.left() + 8 + titles.height() / 2, at.plot.center().y()),
                QStringLiteral("Scene Appearance"));
    // The look's axis title is centred under the plot along the area's bottom edge.
    painter.drawText(QRectF(at.plot.left(), area.bottom() - 8 - titles.height(), at.plot.width(), titles.height()),
                     Qt::AlignCenter, look_.axisTitle);

    // Where bars are thinner than a pixel, a column of pixels shows the last of its bars, the
    // highest, as counts rise from left to right.
    painter.save();
    // Smoothing is off below 4-pixel slots.
    painter.setRenderHint(QPainter::Antialiasing, at.slot >= 4);
    const qreal width = at.slot / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const qreal middle = at.plot.left() + (qreal(i) + 0.5) * at.slot;
        // A bar is skipped when the next bar's middle falls in the same pixel column. Example:
        // slot 0.25 and middle 10.125: the next middle, 10.375, also floors to 10, so this bar is
        // skipped; the last bar is never skipped.
        if (at.slot < 1 && i + 1 < count && std::floor(middle + at.slot) == std::floor(middle))
            continue;
        const qreal top = at.y(bars_[i].count);
        // Widened to one pixel so bars in sub-pixel slots stay visible.
        drawBar(painter, QRectF(middle - width / 2, top, std::max<qreal>(width, 1), at.plot.bottom() - top),
                barColourAt(i));
    }
    painter.restore();
    drawFrame(painter, at.plot);

    const QFont nameFont = chartFont(look_.nameLabelPixels, look_.boldNameLabels);
    const QFontMetricsF names(nameFont);
    painter.setFont(nameFont);
    painter.setPen(blue);
    for (std::size_t i = 0; i < count; ++i) {
        if (!written(i, count, at.nameEvery))
            continue;
        const qreal middle = at.plot.left() + (qreal(i) + 0.5) * at.slot;
        if (at.upright) {
            // The name's length is the capped width that layout kept.
            const qreal length = at.nameDepth - 8;
            painter.save();
            // Turned about a point 4 pixels below the axis: the rectangle on the negative side of
            // the turned x axis lies below it, and right alignment keeps each name's end next to
            // the axis.
            painter.translate(middle, at.plot.bottom() + 4);
            painter.rotate(-90);
            painter.drawText(QRectF(-length, -names.height() / 2, length, names.height()),
                             Qt::AlignRight | Qt::AlignVCenter,
                             names.elidedText(bars_[i].name, Qt::ElideRight, length));
            painter.restore();
        } else {
            // Names across are one slot wide and not elided, since layout chose this only when
            // each one fits.
            painter.drawText(QRectF(middle - at.slot / 2, at.plot.bottom() + 4, at.slot, names.height()),
                             Qt::AlignHCenter | Qt::AlignTop, bars_[i].name);
        }
    }

    // The counts above their bars, red on white.
    const QFont markFont = chartFont(13, false);
    const QFontMetricsF marks(markFont);
    painter.setFont(markFont);
    for (std::size_t i = 0; i < count; ++i) {
        if (!written(i, count, at.markEvery))
            continue;
        const QString text = QString::number(bars_[i].count);
        const qreal middle = at.plot.left() + (qreal(i) + 0.5) * at.slot;
        // A box 6 pixels wider and 2 taller than the count, centred on the bar, its bottom 2
        // pixels above the bar's top.
        QRectF box(0, 0, marks.horizontalAdvance(text) + 6, marks.height() + 2);
        box.moveCenter(QPointF(middle, 0));
        box.moveBottom(at.y(bars_[i].count) - 2);
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.setPen(red);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace inkhaven::stats
