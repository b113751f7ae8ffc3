#pragma once

#include "ui/page.h"

#include <functional>
#include <vector>

namespace inkhaven::app {

class PageHost;

// A page of the main window as the window knows it before the page is built.
struct PageEntry {
    QString objectName;
    QString caption;
    std::function<ui::Page*(ui::PageContext& context, QWidget* parent)> create;
    // Set up once the tab exists, for a page that must be built before it is first shown when
    // something happens that it alone reports.
    std::function<void(PageHost& host, ui::PageContext& context)> watch = {};
};

// The eight pages in tab order: Book, Characters, Settings, Plot, Chapter/Scene, Statistics,
// Report, Ideas.
std::vector<PageEntry> pageEntries();

} // namespace inkhaven::app
