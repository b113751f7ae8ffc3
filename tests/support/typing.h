#pragma once

#include <QString>

class QWidget;

namespace inkhaven::testing {

// Enters a control as the author does with the mouse: it gets the focus (as a click gives it)
// and the events that follow are handled.
void enterAsAuthor(QWidget* control);
// Enters an editor and types text over everything it shows, key by key; an empty text deletes
// it. Line edits, editable drop-downs, text boxes and spin boxes.
void typeOver(QWidget* editor, const QString& text);

} // namespace inkhaven::testing
