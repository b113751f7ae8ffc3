#pragma once

#include <functional>

namespace inkhaven::bench {

// Runs action once, as soon as the program's first top-level window is on the screen (after the
// expose that shows it has been delivered and painted).
void runWhenFirstWindowShown(std::function<void()> action);

} // namespace inkhaven::bench
