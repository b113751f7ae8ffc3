#pragma once

#include <QDateTime>

#include <functional>

namespace inkhaven::store {

// "Now" for the whole program; tests replace it so dates do not depend on the day they run.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void set(std::function<QDateTime()> source);
    static void reset();
};

} // namespace inkhaven::store
