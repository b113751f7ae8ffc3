#pragma once

#include "wordcount/rollup.h"

#include <optional>

namespace inkhaven::ui {
class Prompter;
class ScratchArea;
} // namespace inkhaven::ui

namespace inkhaven::app {

// Shows what pressing a count button came to, as every count button does: a refusal in the
// information box in red, a failure in the error box; a count taken from a linked document
// empties the Report page's text area, which every document count passes through. Answers the
// count for the box, or nothing.
std::optional<qint64> showLinkedCount(const wordcount::CountBoxResult& counted, ui::Prompter& prompter,
                                      ui::ScratchArea& scratch);

} // namespace inkhaven::app
