/*
 * Turns a count button's outcome into what the author sees. It answers a count only for SetCount;
 * every other outcome answers nothing.
 */
#include "app/linkedcountnotice.h"

#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"

namespace inkhaven::app {

std::optional<qint64> showLinkedCount(const wordcount::CountBoxResult& counted, ui::Prompter& prompter,
                                      ui::ScratchArea& scratch) {
    using Action = wordcount::CountBoxResult::Action;
    switch (counted.action) {
    case Action::SetCount:
        // Only a count read from a linked document clears the scratch area.
        if (counted.fromFile)
            scratch.clear();
        return counted.count;
    case Action::Refusal:
        prompter.information(ui::Prompter::Tone::Refusal, counted.message);
        break;
    case Action::Error:
        ui::showError(prompter, counted.message);
        break;
    case Action::Nothing:
        break;
    }
    return std::nullopt;
}

} // namespace inkhaven::app
