#include "app/pages.h"

#include "app/placeholderpage.h"
#include "app/reportpage.h"
#include "ui/scratcharea.h"
#include "book/bookpage.h"
#include "cast/characterpage.h"
#include "cast/settingpage.h"
#include "ideas/ideaspage.h"
#include "structure/chapterscenepage.h"

namespace inkhaven::app {

std::vector<ui::Page*> createPages(ui::PageContext& context, QWidget* parent) {
    auto* report = new ReportPage(context, parent);
    context.scratch.setArea(report->textArea());
    return {
        new book::BookPage(context, parent),
        new cast::CharacterPage(context, parent),
        new cast::SettingPage(context, parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet10"), QStringLiteral("Plot"), parent),
        new structure::ChapterScenePage(context, parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet6"), QStringLiteral("Statistics"), parent),
        report,
        new ideas::IdeasPage(context, parent),
    };
}

} // namespace inkhaven::app
