#pragma once

#include "wordcount/linkedfilecounter.h"

#include <optional>

namespace inkhaven::app {

class Prompter;
class ScratchArea;

// Shows what a count of a linked document came to, as every count button does: a refusal in
// the information box in red, a failure in the error box; a delivered count empties the Report
// page's text area, which every word count passes through. Answers the delivered count.
std::optional<qint64> showLinkedCount(const wordcount::LinkedCount& counted, Prompter& prompter, ScratchArea& scratch);

} // namespace inkhaven::app
