#pragma once

#include <QString>

namespace inkhaven::ui {

class Prompter;
struct PageContext;

// The plain error box with the error's own text (a failed write, say).
void showError(Prompter& prompter, const QString& text);
// Delete on a page that shows no record.
void showRecordEmpty(Prompter& prompter);
// Create New on a page whose records belong to a book, while no book is saved.
void showNoBookCreated(Prompter& prompter);
// A row or record the program looks for is not there (a config row, an idea looked up by its text).
void showNotFound(Prompter& prompter);
// "Copy record data to clipboard": the text passes through the scratch area onto the clipboard
// and the information box says so.
void copyRecordText(PageContext& context, const QString& text);

} // namespace inkhaven::ui
