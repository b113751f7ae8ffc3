// The Statistics page draws what the statistics core computes, and saves a chart as a picture.
#include "stats/bookstatistics.h"
#include "stats/chartview.h"
#include "stats/statisticscharts.h"
#include "stats/statisticspage.h"
#include "support/fixedclock.h"
#include "support/windowfixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven;
using inkhaven::testing::WindowFixture;

namespace {

QDateTime day(int year, int month, int date) { return QDateTime(QDate(year, month, date), QTime(0, 0)); }

// A book with three chapters, three characters placed in scenes and a plot with a sub plot.
struct StatisticsWindow : WindowFixture {
    qint64 book = fixture().book(QStringLiteral("Saga"));
    StatisticsWindow() {
        inkhaven::testing::Fixture& f = fixture();
        f.chapter(book, QStringLiteral("2"),
                  {{"projectstart", "2025-03-10 00:00:00"}, {"projectend", "2025-03-20 00:00:00"}});
        f.chapter(book, QStringLiteral("10"),
                  {{"projectstart", "2025-03-01 09:30:00"}, {"projectend", "2025-03-12 00:00:00"}});
        f.chapter(book, QStringLiteral("1"), {});
        for (const char* name : {"Ann", "Bob", "Cy"})
            f.character(book, QString::fromLatin1(name));
        f.plot(book, QStringLiteral("Main"));
        f.plot(book, QStringLiteral("Main.1"));
        const qint64 s1 = f.scene(book, QStringLiteral("S1"), {{"plotcode", "Main.1"}});
        const qint64 s2 = f.scene(book, QStringLiteral("S2"), {{"plotcode", "Main.1"}});
        const qint64 s3 = f.scene(book, QStringLiteral("S3"), {{"plotcode", "Main"}});
        for (qint64 scene : {s1, s2, s3})
            f.cast(book, scene, QStringLiteral("Ann"));
        f.cast(book, s1, QStringLiteral("Bob"));
        f.cast(book, s1, QStringLiteral("bob")); // letter case counts: not Bob's
    }
    stats::StatisticsPage& page() { return *qobject_cast<stats::StatisticsPage*>(window().page("TabSheet6")); }
};

// The bars of a count chart as drawn, left to right: name and height.
std::vector<std::pair<QString, qreal>> bars(stats::CountChart& chart) {
    std::vector<std::pair<QString, qreal>> result;
    for (const stats::CountRow& row : chart.bars())
        result.emplace_back(row.name, qreal(row.count));
    return result;
}

struct Bar {
    QString chapter;
    QDateTime start;
    QDateTime end;
    bool operator==(const Bar&) const = default;
};

// The schedule's bars top to bottom; a chapter without both dates has no bar.
std::vector<Bar> ganttBars(stats::ScheduleChart& chart) {
    std::vector<Bar> result;
    for (std::size_t i = 0; i < chart.bars().size(); ++i) {
        const stats::ScheduleRow& row = chart.bars()[i];
        Bar bar{row.chapter, {}, {}};
        if (!chart.barRect(i).isEmpty())
            bar = {row.chapter, row.start.startOfDay(), row.end.startOfDay()};
        result.push_back(bar);
    }
    return result;
}

// The colour at the middle of a rectangle of a picture of the chart.
QColor colourAt(const QImage& picture, const QRectF& rect) { return picture.pixelColor(rect.center().toPoint()); }

} // namespace

// Showing the page draws the core's three tables: the schedule earliest start first (time of
// day dropped), the counts smallest first; the schedule tab's caption carries today's date.
TEST(StatisticsPage, ChartsShowTheBooksFigures) {
    const inkhaven::testing::FixedClock today(QDateTime(QDate(2025, 3, 5), QTime(14, 0)));
    StatisticsWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet6"));
    stats::StatisticsPage& page = w.page();

    EXPECT_EQ(page.scheduleChart().title(), QStringLiteral("Book Project Schedule"));
    EXPECT_EQ(page.scheduleChart().todayCaption(), QStringLiteral("Today Date: 05/03/2025"));
    const std::vector<Bar> expected = {{QStringLiteral("1"), {}, {}},
                                       {QStringLiteral("10"), day(2025, 3, 1), day(2025, 3, 12)},
                                       {QStringLiteral("2"), day(2025, 3, 10), day(2025, 3, 20)}};
    EXPECT_EQ(ganttBars(page.scheduleChart()), expected);
    EXPECT_EQ(page.scheduleChart().legendLabels(), (QStringList{"1", "10", "2"})) << "one legend entry per bar";

    using Bars = std::vector<std::pair<QString, qreal>>;
    EXPECT_EQ(page.characterChart().title(), QStringLiteral("Character Summary"));
    EXPECT_EQ(bars(page.characterChart()), (Bars{{"Cy", 0}, {"Bob", 1}, {"Ann", 3}}));
    EXPECT_EQ(page.plotChart().title(), QStringLiteral("Plot Summary"));
    EXPECT_EQ(bars(page.plotChart()), (Bars{{"Main", 1}, {"Main.1", 2}}));

    // A cast change elsewhere recounts the characters; the next showing redraws from the tables.
    w.fixture().cast(w.book, w.fixture().scene(w.book, QStringLiteral("S4")), QStringLiteral("Cy"));
    w.fixture().cast(w.book, w.fixture().scene(w.book, QStringLiteral("S5")), QStringLiteral("Cy"));
    w.showPage(QStringLiteral("TabSheet1"));
    w.workspace().requestStatisticsRecount();
    const std::vector<stats::CountRow> recounted = {{"Ann", 3}, {"Bob", 1}, {"Cy", 2}};
    EXPECT_EQ(page.statistics().characters(), recounted) << "the table in stored order";
    w.showPage(QStringLiteral("TabSheet6"));
    EXPECT_EQ(bars(page.characterChart()), (Bars{{"Bob", 1}, {"Cy", 2}, {"Ann", 3}}));
    EXPECT_TRUE(w.prompter().said.empty());
}

// The bars are painted where the chart says, in their own colours, their heights in proportion
// to the counts and their spans to the dates; a count of 0 paints nothing above the axis.
TEST(StatisticsPage, PaintsTheBarsInProportion) {
    StatisticsWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet6"));
    stats::StatisticsPage& page = w.page();
    auto* tabs = w.find<QTabWidget>(QStringLiteral("statisticsTabs"));

    tabs->setCurrentWidget(w.find<QWidget>(QStringLiteral("characterSumTab")));
    stats::CountChart& cast = page.characterChart();
    cast.resize(600, 400);
    const QImage counts = cast.grab().toImage();
    const QRectF cy = cast.barRect(0), bob = cast.barRect(1), ann = cast.barRect(2);
    EXPECT_EQ(cy.height(), 0);
    EXPECT_NEAR(ann.height(), 3 * bob.height(), 0.5);
    EXPECT_EQ(ann.bottom(), bob.bottom());
    EXPECT_LT(bob.right(), ann.left());
    EXPECT_EQ(colourAt(counts, bob), cast.barColourAt(1));
    EXPECT_EQ(colourAt(counts, ann), cast.barColourAt(2));
    EXPECT_NE(cast.barColourAt(1), cast.barColourAt(2));
    EXPECT_EQ(cast.barColourAt(0), cast.look().seriesColour);

    tabs->setCurrentWidget(w.find<QWidget>(QStringLiteral("TabSheet7")));
    stats::ScheduleChart& schedule = page.scheduleChart();
    schedule.resize(700, 400);
    const QImage gantt = schedule.grab().toImage();
    EXPECT_TRUE(schedule.barRect(0).isEmpty()) << "chapter 1 has no dates";
    const QRectF ten = schedule.barRect(1), two = schedule.barRect(2);
    EXPECT_LT(ten.top(), two.top()) << "earliest start at the top";
    EXPECT_NEAR(ten.width() / two.width(), 11.0 / 10.0, 0.01);
    EXPECT_LT(ten.left(), two.left());
    EXPECT_EQ(ten.height(), 8);
    EXPECT_EQ(colourAt(gantt, ten), schedule.barColourAt(1));
    EXPECT_EQ(colourAt(gantt, two), schedule.barColourAt(2));
}

// A book without chapters, characters or plots gives empty charts, not an error.
TEST(StatisticsPage, EmptyBookGivesEmptyCharts) {
    WindowFixture w;
    w.fixture().book(QStringLiteral("Empty"));
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet6"));
    auto& page = *qobject_cast<stats::StatisticsPage*>(w.window().page("TabSheet6"));
    EXPECT_TRUE(ganttBars(page.scheduleChart()).empty());
    EXPECT_TRUE(page.scheduleChart().legendLabels().isEmpty());
    EXPECT_TRUE(bars(page.characterChart()).empty());
    EXPECT_TRUE(bars(page.plotChart()).empty());
    EXPECT_TRUE(w.prompter().said.empty());
}

// "Save as Picture…" writes the chart as shown to a PNG file (the extension added when the name
// has none); a folder that does not exist is reported with the file's name.
TEST(StatisticsPage, SavesAChartAsAPicture) {
    StatisticsWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet6"));
    auto* tabs = w.find<QTabWidget>(QStringLiteral("statisticsTabs"));
    tabs->setCurrentWidget(w.find<QWidget>(QStringLiteral("characterSumTab")));
    auto* view = w.find<stats::ChartView>(QStringLiteral("characterChart"));
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);

    QTemporaryDir dir;
    w.prompter().saveFileNames = {dir.filePath(QStringLiteral("cast")),
                                  dir.filePath(QStringLiteral("missing/cast.png"))};
    w.click(QStringLiteral("characterChartSavePicture"));
    const QString written = dir.filePath(QStringLiteral("cast.png"));
    const QImage picture(written);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), view->grab().size());
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Picture saved to file ") + written);

    w.click(QStringLiteral("characterChartSavePicture"));
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_EQ(w.prompter().said.back().icon, ui::Prompter::Icon::Error);
    EXPECT_TRUE(w.prompter().lastText().contains(QStringLiteral("missing/cast.png")))
        << w.prompter().lastText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}
