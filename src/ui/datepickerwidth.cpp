/*
 * Sets a date picker's minimum width from the widest rendering of its display format over seven
 * sample days, framed as an editable combo box by the current style.
 */
#include "ui/datepickerwidth.h"

#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace inkhaven::ui {

void fitDatePicker(QDateTimeEdit* picker) {
    const QFontMetrics metrics = picker->fontMetrics();
    // A week of two-digit days and months: every day name, the widest digits.
    int widest = 0;
    // The seven days from 24 December 2000 give each weekday once, with two-digit day and month
    // and 23:59:59 for the time fields.
    for (int day = 0; day < 7; ++day) {
        const QDateTime sample(QDate(2000, 12, 24).addDays(day), QTime(23, 59, 59));
        widest =
            std::max(widest, metrics.horizontalAdvance(picker->locale().toString(sample, picker->displayFormat())));
    }
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    const QSize needed = picker->style()->sizeFromContents(
        QStyle::CT_ComboBox, &option, QSize(widest + metrics.averageCharWidth(), metrics.height()), picker);
    // The result is never narrower than Qt's own size hint; the average character width added
    // above gives a little slack.
    picker->setMinimumWidth(std::max(needed.width(), picker->sizeHint().width()));
}

} // namespace inkhaven::ui
