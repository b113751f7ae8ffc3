#pragma once

#include "store/workspace.h"
#include "ui/bookevents.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QPlainTextEdit>

#include "silentprompter.h"

namespace inkhaven::bench {

// What the window gives a page, for a page measured on its own: the workspace, a prompter that
// shows nothing, a scratch area and the events around the current book.
struct PageContextRig {
    explicit PageContextRig(bool confirmAnswer) : prompter(confirmAnswer) {}

    store::Workspace workspace;
    SilentPrompter prompter;
    QPlainTextEdit scratchArea;
    ui::ScratchArea scratch{&scratchArea};
    ui::BookEvents events;
    ui::PageContext context{workspace, prompter, scratch, events};
};

} // namespace inkhaven::bench
