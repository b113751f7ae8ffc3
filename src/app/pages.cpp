#include "app/pages.h"

#include "app/pagehost.h"
#include "app/reportpage.h"
#include "book/bookpage.h"
#include "cast/characterpage.h"
#include "cast/settingpage.h"
#include "ideas/ideaspage.h"
#include "plot/plotpage.h"
#include "stats/statisticspage.h"
#include "store/workspace.h"
#include "structure/chapterscenepage.h"
#include "ui/booktree.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"

namespace inkhaven::app {
namespace {

template <typename P> ui::Page* create(ui::PageContext& context, QWidget* parent) { return new P(context, parent); }

ui::Page* createReportPage(ui::PageContext& context, QWidget* parent) {
    auto* report = new ReportPage(context, parent);
    // From now on what passes through the scratch area empties this page's text area.
    context.scratch.setArea(report->textArea());
    return report;
}

// A book tree that cannot be read is reported when its book is selected, whether or not its page
// has been shown: the page is built then, showing the part that was read. A page that exists
// says the damage itself; for one built now it is said from here.
template <store::Workspace::BookTree Tree> void buildOnDamagedTree(PageHost& host, ui::PageContext& context) {
    ui::Prompter& prompter = context.prompter;
    QObject::connect(&context.workspace, &store::Workspace::storedTreeDamaged, &host,
                     [&host, &prompter](store::Workspace::BookTree which, const QString& error) {
                         if (which != Tree || host.isBuilt())
                             return;
                         host.page();
                         ui::sayBookTreeDamaged(prompter, which, error);
                     });
}

} // namespace

std::vector<PageEntry> pageEntries() {
    return {
        {QStringLiteral("TabSheet1"), QStringLiteral("Book"), create<book::BookPage>},
        {QStringLiteral("TabSheet2"), QStringLiteral("Characters"), create<cast::CharacterPage>},
        {QStringLiteral("TabSheet30"), QStringLiteral("Settings"), create<cast::SettingPage>},
        {QStringLiteral("TabSheet10"), QStringLiteral("Plot"), create<plot::PlotPage>,
         buildOnDamagedTree<store::Workspace::BookTree::Plot>},
        {QStringLiteral("TabSheet37"), QStringLiteral("Chapter/Scene"), create<structure::ChapterScenePage>,
         buildOnDamagedTree<store::Workspace::BookTree::Chapters>},
        {QStringLiteral("TabSheet6"), QStringLiteral("Statistics"), create<stats::StatisticsPage>},
        {QStringLiteral("TabSheet9"), QStringLiteral("Report"), createReportPage},
        {QStringLiteral("TabSheet13"), QStringLiteral("Ideas"), create<ideas::IdeasPage>},
    };
}

} // namespace inkhaven::app
