/*
 * Drives a record page through real input. It clicks list rows with the mouse and reads toolbar
 * action states by object name. It switches the current book by moving the workspace's book view
 * with store::searchtable.
 */
#include "support/recordpagedriver.h"

#include "store/viewfunctions.h"

#include <QAction>

#include <gtest/gtest.h>

namespace inkhaven::testing {

void clickRow(QListView* list, int row) {
    ASSERT_NE(list, nullptr);
    const QModelIndex index = list->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    list->scrollTo(index);
    // Scrolling first puts the row's rectangle inside the viewport; the click lands at the
    // rectangle's centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

bool actionEnabled(WindowFixture& w, const QString& name) {
    auto* action = w.find<QAction>(name);
    // A missing action counts as disabled, so toolbarState reports it as "off".
    return action && action->isEnabled();
}

QString toolbarState(WindowFixture& w, const QString& prefix) {
    QStringList states;
    for (const char* button : {"CreateNew", "Delete", "Save"})
        states << (actionEnabled(w, prefix + QString::fromLatin1(button)) ? QStringLiteral("on")
                                                                          : QStringLiteral("off"));
    return states.join(QLatin1Char('/'));
}

void makeBookCurrent(WindowFixture& w, const QString& title) {
    ASSERT_TRUE(store::searchtable(title, QStringLiteral("title"), w.workspace().book())) << title.toStdString();
}

} // namespace inkhaven::testing
