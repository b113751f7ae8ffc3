// The Characters and Settings pages showing the largest book's list (500 characters and 300
// settings; ten times as many with INKHAVEN_BENCH_SCALE=10): the view read again and the page
// showing its first rows until drawn, against reading the listed column of the same rows with a
// plain prepared SELECT in the same run.
#include "largedatabase.h"
#include "widgetbenchmain.h"

#include "cast/characterpage.h"
#include "cast/settingpage.h"
#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "pagecontextrig.h"

#include <memory>

using namespace inkhaven;

namespace {

// A record page on the largest book, shown as in the window.
template <typename PageType> struct ListRig : bench::PageContextRig {
    ListRig() : PageContextRig(false) {}
    std::unique_ptr<PageType> page;

    // Opens the workspace on the large database's folder and selects its first book, then builds,
    // sizes and shows the page and runs pending events so the first frame is drawn before timing
    // starts. Answers false if the database does not open, the book view has no first row or the
    // book cannot be selected.
    bool open() {
        workspace.setProgramFolder(QFileInfo(bench::largeDatabasePath()).absolutePath());
        if (!workspace.open() || !workspace.book().first() || !workspace.selectBook())
            return false;
        page = std::make_unique<PageType>(context);
        page->resize(800, 600);
        page->show();
        page->showFirstRows();
        page->pageShown();
        QApplication::processEvents();
        return true;
    }
};

// view is a pointer to a Workspace member function, so this one loop serves both the character
// view and the setting view. Each iteration reads the rows again, has the page show its first rows
// and runs events until the page is drawn.
template <typename PageType> void showList(benchmark::State& state, store::TableView& (store::Workspace::*view)()) {
    ListRig<PageType> rig;
    if (!rig.open()) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    store::TableView& rows = (rig.workspace.*view)();
    for (auto _ : state) {
        if (!store::refreshtable(rows)) {
            state.SkipWithError("cannot read the rows again");
            return;
        }
        rig.page->showFirstRows();
        QApplication::processEvents();
        benchmark::DoNotOptimize(rows.rowCount());
    }
    // Reports the row count of the last read, for example 500 when the view holds the largest
    // book's characters at scale 1.
    state.counters["rows"] = rows.rowCount();
}

void BM_CharacterList(benchmark::State& state) { showList<cast::CharacterPage>(state, &store::Workspace::character); }
void BM_SettingList(benchmark::State& state) { showList<cast::SettingPage>(state, &store::Workspace::setting); }

// The floor prepares one statement outside the loop and collects only column 0 of each row into a
// list. It does no page work.
void readColumn(benchmark::State& state, const char* sql) {
    store::Database db;
    if (!db.open(bench::largeDatabasePath(), QString::fromLatin1(store::Workspace::databaseKey))) {
        state.SkipWithError("cannot open the large database");
        return;
    }
    // The book with the smallest idx is taken as the largest one, which the generator inserts
    // first. An empty book table leaves 0, which the select then binds.
    store::Statement first = db.prepare(QStringLiteral("SELECT min(idx) FROM book"));
    const qint64 book = first.next() ? first.integer(0) : 0;
    store::Statement select = db.prepare(QString::fromLatin1(sql));
    for (auto _ : state) {
        // reset comes before bind so that the prepared statement runs again from its first row.
        select.reset();
        select.bind(1, book);
        QVariantList values;
        while (select.next())
            values << select.value(0);
        benchmark::DoNotOptimize(values.size());
    }
}

void BM_CharacterListFloor(benchmark::State& state) {
    readColumn(state, "SELECT nickname FROM chars WHERE bookID = ? ORDER BY rowid");
}
void BM_SettingListFloor(benchmark::State& state) {
    readColumn(state, "SELECT title FROM setting WHERE BookID = ? ORDER BY rowid");
}

// Shared by all four registrations so that each page and its floor get the same nine repetitions.
constexpr int repetitions = 9;
BENCHMARK(BM_CharacterList)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_CharacterListFloor)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingList)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingListFloor)->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return bench::runWidgetsOnLargeDatabase(argc, argv); }
