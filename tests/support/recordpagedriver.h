#pragma once

#include "support/windowfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include <functional>

// Driving a record page (list, editors, toolbar) as the author does.
namespace inkhaven::testing {

// Clicks a row of a record list as the author does.
void clickRow(QListView* list, int row);
// Enters a line edit and types text over what it shows.
void typeOver(WindowFixture& w, QLineEdit* edit, const QString& text);
// Enters an editable drop-down and types text over what it shows, key by key.
void typeOver(WindowFixture& w, QComboBox* combo, const QString& text);
bool actionEnabled(WindowFixture& w, const QString& name);
// The toolbar's (Create New, Delete, Save) states as one text, e.g. "on/off/off".
QString toolbarState(WindowFixture& w, const QString& prefix);
// Makes another book current the way the Book page does it: by moving the book view.
void makeBookCurrent(WindowFixture& w, const QString& title);

// "Now" fixed for one test.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace inkhaven::testing
