#pragma once

#include <QDateTime>

namespace inkhaven::testing {

// "Today" and "now" fixed for as long as the object lives, so that dates do not depend on the
// day the test runs.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace inkhaven::testing
