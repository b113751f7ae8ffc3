#pragma once

#include <QDate>

#include <optional>

namespace inkhaven::cast {

// The dates the birth date picker accepts.
QDate earliestBirthDate();
QDate latestBirthDate();

// "Precalculate based on age entered": today minus 365 days per year of age (leap days are
// not allowed for). No date when the result lies outside what the picker accepts.
std::optional<QDate> precalculatedBirthDate(const QDate& today, int age);

} // namespace inkhaven::cast
