#pragma once

class QDateTimeEdit;

namespace inkhaven::ui {

// Makes a date picker wide enough for any date its format shows (the longest day name
// included), in the drop-down frame a calendar pop-up gives it: Qt measures such a picker as a
// spin box and cuts off the end of its text.
void fitDatePicker(QDateTimeEdit* picker);

} // namespace inkhaven::ui
