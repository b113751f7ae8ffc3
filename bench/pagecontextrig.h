#pragma once

#include "store/workspace.h"
#include "ui/page.h"
#include "ui/scratcharea.h"

#include <QPlainTextEdit>

#include "silentprompter.h"

namespace inkhaven::bench {

// What the window gives a page, for a page measured on its own: the workspace, a prompter that
// shows nothing and a scratch area.
struct PageContextRig {
    explicit PageContextRig(bool confirmAnswer) : prompter(confirmAnswer) {}

    store::Workspace workspace;
    SilentPrompter prompter;
    QPlainTextEdit scratchArea;
    ui::ScratchArea scratch{&scratchArea};
    ui::PageContext context{workspace, prompter, scratch};
};

} // namespace inkhaven::bench
