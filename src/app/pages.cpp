#include "app/pages.h"

#include "app/placeholderpage.h"
#include "app/reportpage.h"
#include "app/scratcharea.h"

namespace inkhaven::app {

std::vector<Page*> createPages(PageContext& context, QWidget* parent) {
    auto* report = new ReportPage(context, parent);
    context.scratch.setArea(report->textArea());
    return {
        new PlaceholderPage(context, QStringLiteral("TabSheet1"), QStringLiteral("Book"), parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet2"), QStringLiteral("Characters"), parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet30"), QStringLiteral("Settings"), parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet10"), QStringLiteral("Plot"), parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet37"), QStringLiteral("Chapter/Scene"), parent),
        new PlaceholderPage(context, QStringLiteral("TabSheet6"), QStringLiteral("Statistics"), parent),
        report,
        new PlaceholderPage(context, QStringLiteral("TabSheet13"), QStringLiteral("Ideas"), parent),
    };
}

} // namespace inkhaven::app
