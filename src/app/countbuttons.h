#pragma once

class QWidget;

namespace inkhaven::ui {
class Page;
struct PageContext;
} // namespace inkhaven::ui

namespace inkhaven::app {

// Answers the word-count buttons of a page that has them (the book's, the chapter's and the
// scene's): the count runs with its progress shown in dialogParent's window, what it came to is
// shown as every count button shows it, and a delivered number goes back to the page, which
// puts the record into editing with the number in its box.
void connectCountButtons(ui::Page& page, ui::PageContext& context, QWidget* dialogParent);

} // namespace inkhaven::app
