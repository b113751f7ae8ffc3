// Switching to the Statistics page for the largest book, until its charts are painted, against
// the same switch to an empty page in the same tab control: coming back to the same book (the
// tables are rebuilt, the charts stay as they are), and coming to it after the page showed
// another book (everything drawn anew).
#include "largedatabase.h"
#include "silentprompter.h"
#include "widgetbenchmain.h"

#include "stats/statisticspage.h"
#include "store/workspace.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <benchmark/benchmark.h>

using namespace inkhaven;

namespace {

// The page control of the window with an empty page to leave from, the Statistics page and
// another empty page, shown at the window's size.
struct PageSwitchRig {
    store::Workspace workspace;
    bench::SilentPrompter prompter{false};
    QPlainTextEdit scratchArea;
    ui::ScratchArea scratch{&scratchArea};
    ui::PageContext context{workspace, prompter, scratch};
    QTabWidget tabs;
    QWidget* start = nullptr;
    QWidget* empty = nullptr;
    stats::StatisticsPage* statistics = nullptr;

    bool open() {
        workspace.setProgramFolder(QFileInfo(bench::largeDatabasePath()).absolutePath() + QLatin1Char('/'));
        if (!workspace.open())
            return false;
        start = new QWidget;
        empty = new QWidget;
        statistics = new stats::StatisticsPage(context);
        tabs.addTab(start, QStringLiteral("Book"));
        tabs.addTab(statistics, QStringLiteral("Statistics"));
        tabs.addTab(empty, QStringLiteral("Empty"));
        tabs.resize(648, 480);
        tabs.show();
        QApplication::processEvents();
        return true;
    }

    // What the window does on a tab click, then a paint of everything now showing.
    void switchTo(QWidget* page) {
        tabs.setCurrentWidget(page);
        if (page == statistics)
            statistics->pageShown();
        tabs.repaint();
    }
};

enum class Before { SameBook, OtherBook, EmptyPage };

void runSwitch(benchmark::State& state, Before before) {
    const bool toStatistics = before != Before::EmptyPage;
    PageSwitchRig rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    QWidget* target = toStatistics ? static_cast<QWidget*>(rig.statistics) : rig.empty;
    // Once shown before, as the author would have, so both switches start from warm widgets.
    rig.switchTo(target);
    for (auto _ : state) {
        state.PauseTiming();
        if (before == Before::OtherBook) {
            // The second book (a twentieth of the largest) shown, then the largest selected.
            if (!rig.workspace.book().moveTo(1)) {
                state.SkipWithError("the large database has one book");
                return;
            }
            rig.switchTo(rig.statistics);
            rig.switchTo(rig.start);
            if (!rig.workspace.book().moveTo(0))
                return;
        }
        rig.switchTo(rig.start);
        QApplication::processEvents();
        state.ResumeTiming();
        rig.switchTo(target);
    }
}

void BM_SwitchToStatisticsPageSameBook(benchmark::State& state) { runSwitch(state, Before::SameBook); }
void BM_SwitchToStatisticsPageNewBook(benchmark::State& state) { runSwitch(state, Before::OtherBook); }
void BM_SwitchToEmptyPageFloor(benchmark::State& state) { runSwitch(state, Before::EmptyPage); }

BENCHMARK(BM_SwitchToStatisticsPageSameBook)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchToStatisticsPageNewBook)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchToEmptyPageFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return bench::runWidgetsOnLargeDatabase(argc, argv); }
