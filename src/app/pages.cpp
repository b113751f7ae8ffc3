#include "app/pages.h"

#include "app/pagehost.h"
#include "app/placeholderpage.h"
#include "app/reportpage.h"
#include "book/bookpage.h"
#include "cast/characterpage.h"
#include "cast/settingpage.h"
#include "store/tableview.h"
#include "store/treetext.h"
#include "store/workspace.h"
#include "structure/chapterscenepage.h"
#include "ui/bookevents.h"
#include "ui/scratcharea.h"

namespace inkhaven::app {
namespace {

template <typename P> ui::Page* create(ui::PageContext& context, QWidget* parent) { return new P(context, parent); }

PageEntry placeholder(const char* objectName, const char* caption) {
    const QString name = QString::fromLatin1(objectName);
    const QString text = QString::fromLatin1(caption);
    return {name, text, [name, text](ui::PageContext& context, QWidget* parent) -> ui::Page* {
                return new PlaceholderPage(context, name, text, parent);
            }};
}

ui::Page* createReportPage(ui::PageContext& context, QWidget* parent) {
    auto* report = new ReportPage(context, parent);
    // From now on what passes through the scratch area empties this page's text area.
    context.scratch.setArea(report->textArea());
    return report;
}

// The Chapter/Scene page shows the current book's tree from the moment it exists, loaded as a
// book selection loads it; built after the selection, it loads the tree itself.
ui::Page* createChapterScenePage(ui::PageContext& context, QWidget* parent) {
    auto* page = new structure::ChapterScenePage(context, parent);
    if (context.workspace.isOpen())
        page->loadsectiontreedata();
    return page;
}

// A chapter and scene tree that cannot be read is reported when its book is selected, whether or
// not the page has been shown: the page is built then, and loading the tree says so.
void buildOnDamagedTree(PageHost& host, ui::PageContext& context) {
    QObject::connect(&context.bookEvents, &ui::BookEvents::treesRebuild, &host, [&host, &context] {
        store::TableView& book = context.workspace.book();
        if (!host.isBuilt() && book.isOpen() && book.currentRow() >= 0 &&
            store::treeTextError(book.text(QStringLiteral("treeplotsection"))))
            host.page();
    });
}

} // namespace

std::vector<PageEntry> pageEntries() {
    return {
        {QStringLiteral("TabSheet1"), QStringLiteral("Book"), create<book::BookPage>},
        {QStringLiteral("TabSheet2"), QStringLiteral("Characters"), create<cast::CharacterPage>},
        {QStringLiteral("TabSheet30"), QStringLiteral("Settings"), create<cast::SettingPage>},
        placeholder("TabSheet10", "Plot"),
        {QStringLiteral("TabSheet37"), QStringLiteral("Chapter/Scene"), createChapterScenePage,
         buildOnDamagedTree},
        placeholder("TabSheet6", "Statistics"),
        {QStringLiteral("TabSheet9"), QStringLiteral("Report"), createReportPage},
        placeholder("TabSheet13", "Ideas"),
    };
}

} // namespace inkhaven::app
