/*
 * Points store::Clock at this object's time until destruction, which restores the default clock.
 */
#include "support/fixedclock.h"

#include "store/clock.h"

namespace inkhaven::testing {

FixedClock::FixedClock(const QDateTime& now) : now_(now) {
    store::Clock::set([this] { return now_; });
}

FixedClock::~FixedClock() { store::Clock::reset(); }

} // namespace inkhaven::testing
