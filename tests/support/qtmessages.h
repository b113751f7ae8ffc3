#pragma once

namespace inkhaven::testing {

// Makes every Qt warning, critical message or fatal error fail the running test (and one said
// outside any test fail the program), except the few that the test platform itself says. A
// warning is how Qt reports a broken connection, a model breaking its rules or a widget used
// wrongly: a test must not pass over one.
void failOnQtWarnings();

} // namespace inkhaven::testing
