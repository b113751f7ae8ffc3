/*
 * Supplies the program's current moment from a replaceable function: with none set, the system
 * clock answers, and reset() returns to it.
 */
#include "store/clock.h"

namespace inkhaven::store {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime Clock::now() { return source() ? source()() : QDateTime::currentDateTime(); }
void Clock::set(std::function<QDateTime()> s) { source() = std::move(s); }
void Clock::reset() { source() = nullptr; }

} // namespace inkhaven::store
