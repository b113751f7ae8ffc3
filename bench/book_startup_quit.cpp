// Linked into the two start-up programs: once the main window is on the screen, the program
// ends, so that a whole process measures start-up to the shown window.
#include "whenshown.h"

#include <QCoreApplication>

namespace {

void quitWhenShown() { inkhaven::bench::runWhenFirstWindowShown(&QCoreApplication::quit); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(quitWhenShown)
