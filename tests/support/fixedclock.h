#pragma once

#include <QDateTime>

namespace inkhaven::testing {

// "Today" and "now" fixed for as long as the object lives, so that dates do not depend on the
// day the test runs; the test moves it on where time has to pass.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    QDateTime now() const { return now_; }
    void set(const QDateTime& now) { now_ = now; }
    void advanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }

private:
    QDateTime now_;
};

} // namespace inkhaven::testing
