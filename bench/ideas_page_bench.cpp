// Opening an idea with a large body on the Ideas page (reading its RTF into the editor, marking
// its web addresses, drawing the page again), against reading the same RTF into a document that
// no editor shows, in the same process.
#include "ideas/ideaspage.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"
#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/tableview.h"
#include "store/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "offscreen.h"
#include "pagecontextrig.h"
#include "richbody.h"

#include <cstdio>
#include <memory>

using namespace inkhaven;

namespace {

struct Body {
    const char* name;
    qsizetype textSize;
    QString rtf;
};

// A body of 2 MB of text and one of 8 MB, each with 20 pictures.
Body bodies[] = {{"2MB_text", 2 * 1000 * 1000, {}}, {"8MB_text", 8 * 1000 * 1000, {}}};

// The Ideas page in a window of the program's size, on a working database holding one small
// idea and one idea per large body, all in one category.
struct IdeasPageRig : bench::PageContextRig {
    IdeasPageRig() : PageContextRig(false) {}

    QTemporaryDir folder;
    std::unique_ptr<ideas::IdeasPage> page;

    bool open() {
        const QString path = folder.filePath(QString::fromLatin1(store::Workspace::databaseFileName));
        if (!store::createWorkingDatabase(path).isEmpty() || !insertIdeas(path))
            return false;
        workspace.setProgramFolder(folder.path());
        if (!workspace.open())
            return false;
        page = std::make_unique<ideas::IdeasPage>(context);
        page->resize(648, 480);
        page->show();
        page->TabSheet13Show();
        QApplication::processEvents();
        return true;
    }

    static bool insertIdeas(const QString& path) {
        store::Database db;
        if (!db.open(path, QString::fromLatin1(store::Workspace::databaseKey)))
            return false;
        const auto insert = [&](const QString& title, const QString& body) {
            store::Statement s =
                db.prepare(QStringLiteral("INSERT INTO Ideas (Title, category, Des) VALUES (?, ?, ?)"));
            s.bind(1, title);
            s.bind(2, QStringLiteral("Notes"));
            s.bind(3, body);
            return s.exec();
        };
        bool ok = db.execScript(QStringLiteral("INSERT INTO idea_category (category) VALUES ('Notes')")) &&
                  insert(QStringLiteral("Small"), QStringLiteral("{\\rtf1 A short idea.}"));
        for (const Body& body : bodies)
            ok = ok && insert(QString::fromLatin1(body.name), body.rtf);
        return ok;
    }

    // Shows an idea as a click on it in the list does: the view moves, the page follows.
    bool show(int row) {
        if (!workspace.ideas().moveTo(row))
            return false;
        // The page is drawn again with the new body.
        page->repaint();
        return true;
    }
};

IdeasPageRig* rig = nullptr;

void BM_ShowIdea(benchmark::State& state, int row) {
    for (auto _ : state) {
        state.PauseTiming();
        rig->show(0);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!rig->show(row)) {
            state.SkipWithError("no such idea");
            return;
        }
    }
}

// The floor: the same RTF read into a document that no editor shows.
void BM_ReadRtfAlone(benchmark::State& state, const Body* body) {
    QTextDocument document;
    for (auto _ : state)
        benchmark::DoNotOptimize(ideas::readRtf(QStringView(body->rtf), document).whole());
}

// After the idea is shown, the editor lays out the rest of the body in steps between events: the
// longest step is how long the page does not answer.
void BM_LongestStepAfterShowing(benchmark::State& state, int row) {
    for (auto _ : state) {
        state.PauseTiming();
        rig->show(0);
        QApplication::processEvents();
        rig->show(row);
        state.ResumeTiming();
        qint64 longest = 0;
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < 3000) {
            QElapsedTimer step;
            step.start();
            QApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, step.nsecsElapsed());
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        state.counters["longest_step_ms"] = double(longest) / 1e6;
    }
}

#define INKHAVEN_IDEAS_BENCH(function, name, argument)                                                                 \
    BENCHMARK_CAPTURE(function, name, argument)                                                                        \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime()                                                                                                \
        ->Repetitions(9)                                                                                               \
        ->ReportAggregatesOnly(true)

INKHAVEN_IDEAS_BENCH(BM_ShowIdea, 2MB_text, 1);
INKHAVEN_IDEAS_BENCH(BM_ReadRtfAlone, 2MB_text, &bodies[0]);
INKHAVEN_IDEAS_BENCH(BM_ShowIdea, 8MB_text, 2);
INKHAVEN_IDEAS_BENCH(BM_ReadRtfAlone, 8MB_text, &bodies[1]);
BENCHMARK_CAPTURE(BM_LongestStepAfterShowing, 2MB_text, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_LongestStepAfterShowing, 8MB_text, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    inkhaven::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    for (Body& body : bodies) {
        QTextDocument document;
        bench::buildRichBody(document, body.textSize, 20);
        body.rtf = ideas::toRtf(document);
        std::fprintf(stderr, "%s: RTF %lld bytes\n", body.name, static_cast<long long>(body.rtf.size()));
    }
    IdeasPageRig opened;
    if (!opened.open()) {
        std::fprintf(stderr, "cannot make the Ideas page's database\n");
        return 1;
    }
    rig = &opened;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
