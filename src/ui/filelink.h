#pragma once

#include <QString>

class QAction;

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {

class Prompter;

// The external file link of a book, chapter or scene row: its `filelink` column holds a full path.
namespace filelink {

// The text of the link label for a stored path: the file name without its folder.
QString labelText(const QString& storedPath);
// The label's text right after the link was removed.
QString noLinkText();
// The pictures of "Link to or open external file" and "Remove link to external file".
void setIcons(QAction* link, QAction* removeLink);
// Their keys.
void setShortcuts(QAction* link, QAction* removeLink);

// "Link to or open external file" on the current row of view:
// no link yet: asks for a file ("*.doc;*.rtf;*.txt") and stores its full path (the row is posted);
// a link to an existing file: hands it to the desktop; a link to a missing file: red message.
// Answers true when the row was changed.
bool openOrLink(store::TableView& view, Prompter& prompter);
// "Remove link to external file": empties the column and posts the row without a question.
// Answers false when the post failed (the view has said why).
bool removeLink(store::TableView& view);

} // namespace filelink
} // namespace inkhaven::ui
