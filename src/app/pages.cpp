#include "app/pages.h"

#include "app/placeholderpage.h"
#include "app/reportpage.h"
#include "app/scratcharea.h"
#include "book/bookpage.h"
#include "cast/characterpage.h"
#include "cast/settingpage.h"
#include "plot/plotpage.h"
#include "structure/chapterscenepage.h"

namespace inkhaven::app {

std::vector<Page*> createPages(PageContext& context, QWidget* parent) {
    auto* report = new ReportPage(context, parent);
    context.scratch.setArea(report->textArea());
    return {
        new book::BookPage(context, parent),
        new cast::CharacterPage(context, parent),
        new cast::SettingPage(context, parent),
        new plot::PlotPage(context, parent),
        new structure::ChapterScenePage(context, parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet6"), QStringLiteral("Statistics"), parent),
        report,
        new PlaceholderPage(context, QStringLiteral("TabSheet13"), QStringLiteral("Ideas"), parent),
    };
}

} // namespace inkhaven::app
