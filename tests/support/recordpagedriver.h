#pragma once

#include "support/fixedclock.h"
#include "support/typing.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include <functional>

// Driving a record page (list, editors, toolbar) as the author does.
namespace inkhaven::testing {

// Clicks a row of a record list as the author does.
void clickRow(QListView* list, int row);
bool actionEnabled(WindowFixture& w, const QString& name);
// The toolbar's (Create New, Delete, Save) states as one text, e.g. "on/off/off".
QString toolbarState(WindowFixture& w, const QString& prefix);
// Makes another book current the way the Book page does it: by moving the book view.
void makeBookCurrent(WindowFixture& w, const QString& title);

} // namespace inkhaven::testing
