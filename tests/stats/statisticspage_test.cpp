// The Statistics page draws what the statistics core computes, and saves a chart as a picture.
#include "stats/bookstatistics.h"
#include "stats/chartview.h"
#include "stats/statisticscharts.h"
#include "stats/statisticspage.h"
#include "support/fixedclock.h"
#include "support/windowfixture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFileInfo>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QStackedBarSeries>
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

// The bars of a count chart as drawn: the category names and, per category, the height of its
// bar (a stacked series draws each bar alone in its slot).
std::vector<std::pair<QString, qreal>> bars(stats::CountChart& chart) {
    std::vector<std::pair<QString, qreal>> result;
    const auto series = chart.series();
    auto* stacked = series.size() == 1 ? qobject_cast<QStackedBarSeries*>(series[0]) : nullptr;
    if (stacked == nullptr)
        return result;
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    const QStringList names = axis ? axis->categories() : QStringList();
    for (qsizetype i = 0; i < names.size(); ++i) {
        qreal height = 0;
        int nonZero = 0;
        for (QBarSet* set : stacked->barSets()) {
            height += set->at(i);
            nonZero += set->at(i) != 0;
        }
        EXPECT_LE(nonZero, 1) << "one bar per slot";
        result.emplace_back(names[i], height);
    }
    return result;
}

struct Bar {
    QString chapter;
    QDateTime start;
    QDateTime end;
    bool operator==(const Bar&) const = default;
};

// The schedule's bars top to bottom: the first set of the stacked series is the invisible lead
// up to the start, the others hold the visible spans.
std::vector<Bar> ganttBars(stats::ScheduleChart& chart) {
    std::vector<Bar> result;
    const auto series = chart.series();
    auto* stacked = series.size() == 1 ? qobject_cast<QHorizontalStackedBarSeries*>(series[0]) : nullptr;
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
    if (stacked == nullptr || axis == nullptr)
        return result;
    const QList<QBarSet*> sets = stacked->barSets();
    EXPECT_EQ(sets.front()->brush().style(), Qt::NoBrush);
    const QStringList names = axis->categories();
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        qreal span = 0;
        for (qsizetype k = 1; k < sets.size(); ++k)
            span += sets[k]->at(i);
        Bar bar{names[i], {}, {}};
        if (span > 0) {
            bar.start = QDateTime::fromMSecsSinceEpoch(qint64(sets.front()->at(i)));
            bar.end = QDateTime::fromMSecsSinceEpoch(qint64(sets.front()->at(i) + span));
        }
        result.push_back(bar);
    }
    return result;
}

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
