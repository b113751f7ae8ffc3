#include "support/fixedclock.h"

#include "store/clock.h"

namespace inkhaven::testing {

FixedClock::FixedClock(const QDateTime& now) {
    store::Clock::set([now] { return now; });
}

FixedClock::~FixedClock() { store::Clock::reset(); }

} // namespace inkhaven::testing
