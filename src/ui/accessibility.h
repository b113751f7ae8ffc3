#pragma once

namespace inkhaven::ui {

// What a screen reader is told about the program's controls, where Qt's own answers mislead:
// - a drop-down is named by its caption (its buddy label or accessible name), not by the value it
//   shows, which is its value;
// - a label that shows a record's value (marked inkhavenValueLabel) is read with that value after
//   its caption;
// - a tab that is hidden is not announced.
// Installed once, before the first window is built.
void installAccessibility();

} // namespace inkhaven::ui
