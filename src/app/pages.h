#pragma once

#include "ui/page.h"

#include <vector>

namespace inkhaven::app {

// The eight pages in tab order: Book, Characters, Settings, Plot, Chapter/Scene, Statistics,
// Report, Ideas. The Report page is made first internally, since its text area is the scratch
// area the other pages use.
std::vector<ui::Page*> createPages(ui::PageContext& context, QWidget* parent);

} // namespace inkhaven::app
