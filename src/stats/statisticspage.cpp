#include "stats/statisticspage.h"

#include "stats/bookstatistics.h"
#include "stats/statisticscharts.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include "ui_statisticspage.h"

#include <QLayout>

namespace inkhaven::stats {
namespace {

void placeChart(ChartView* chart, QWidget* tab, const QString& name, const QString& accessibleName) {
    chart->setObjectName(name);
    chart->setAccessibleName(accessibleName);
    chart->savePictureAction()->setObjectName(name + QStringLiteral("SavePicture"));
    tab->layout()->addWidget(chart);
}

} // namespace

StatisticsPage::StatisticsPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::StatisticsPage>()),
      statistics_(new BookStatistics(context.workspace, this)) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet6"));
    setAccessibleName(caption());
    schedule_ = new ScheduleChart(context.prompter);
    characters_ = new CountChart({QStringLiteral("Character Summary"), QStringLiteral("Character Stat"),
                                  QStringLiteral("Character Name"), QColor(34, 202, 221), 13, false},
                                 context.prompter);
    plots_ = new CountChart({QStringLiteral("Plot Summary"), QStringLiteral("Plot Stat"), QStringLiteral("Plot Code"),
                             QColor(190, 232, 23), 16, true},
                            context.prompter);
    placeChart(schedule_, ui_->TabSheet7, QStringLiteral("scheduleChart"), QStringLiteral("Book Project Schedule"));
    placeChart(characters_, ui_->characterSumTab, QStringLiteral("characterChart"),
               QStringLiteral("Character Summary"));
    placeChart(plots_, ui_->plotSumTab, QStringLiteral("plotChart"), QStringLiteral("Plot Summary"));

    connect(statistics_, &BookStatistics::scheduleChanged, this, [this] {
        scheduleChanged_ = true;
        drawChanged(false);
    });
    connect(statistics_, &BookStatistics::charactersChanged, this, [this] {
        charactersChanged_ = true;
        drawChanged(false);
    });
    connect(statistics_, &BookStatistics::plotsChanged, this, [this] {
        plotsChanged_ = true;
        drawChanged(false);
    });
    connect(&context.workspace, &store::Workspace::statisticsRecount, this, &StatisticsPage::recount);
    connect(ui_->statisticsTabs, &QTabWidget::currentChanged, this, [this] {
        if (ui_->statisticsTabs->currentWidget() == ui_->TabSheet7)
            TabSheet7Show();
    });
}

StatisticsPage::~StatisticsPage() = default;

void StatisticsPage::TabSheet6Show() {
    store::Workspace& workspace = context().workspace;
    // The chapter view is read again, starting at its first chapter. A view that fails says so
    // itself (the window shows it); the counts read the database apart from it and go on.
    if (workspace.isOpen())
        static_cast<void>(store::refreshtable(workspace.chapterx()));
    reportFailure(statistics_->rebuildAll());
    // Shown before the window is (in a test, say), the charts are drawn all the same.
    drawChanged(true);
    if (ui_->statisticsTabs->currentWidget() == ui_->TabSheet7)
        TabSheet7Show();
}

void StatisticsPage::TabSheet7Show() {
    schedule_->setTodayCaption(QStringLiteral("Today Date: ") +
                               store::Clock::today().toString(store::shortDateFormat()));
}

void StatisticsPage::recount() {
    reportFailure(statistics_->charrecount());
    scheduleChanged_ = true;
    drawChanged(false);
}

void StatisticsPage::drawChanged(bool evenHidden) {
    // A hidden page draws nothing: showing it rebuilds and draws every chart anyway.
    if (!evenHidden && !isShowing())
        return;
    if (scheduleChanged_)
        schedule_->showRows(statistics_->schedule());
    if (charactersChanged_)
        characters_->showRows(statistics_->characters());
    if (plotsChanged_)
        plots_->showRows(statistics_->plots());
    scheduleChanged_ = charactersChanged_ = plotsChanged_ = false;
}

void StatisticsPage::reportFailure(bool ok) {
    // Said as every failure of the database is; the charts keep the tables' emptied rows.
    if (!ok)
        context().workspace.reportFailure(statistics_->lastError());
}

} // namespace inkhaven::stats
