#include "app/linkedcountnotice.h"

#include "app/prompter.h"
#include "app/scratcharea.h"

namespace inkhaven::app {

std::optional<qint64> showLinkedCount(const wordcount::LinkedCount& counted, Prompter& prompter, ScratchArea& scratch) {
    switch (counted.notice) {
    case wordcount::LinkedCount::Notice::Refusal:
        prompter.information(Prompter::Tone::Refusal, counted.text);
        break;
    case wordcount::LinkedCount::Notice::Failure:
        prompter.message(QStringLiteral("Error"), counted.text, Prompter::Icon::Error);
        break;
    case wordcount::LinkedCount::Notice::None:
        break;
    }
    if (counted.words)
        scratch.clear();
    return counted.words;
}

} // namespace inkhaven::app
