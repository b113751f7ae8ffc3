#include "ui/entrywatcher.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

using inkhaven::ui::EntryWatcher;

namespace {

void sendFocus(QWidget* widget, QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// One rule for every page: only the author's mouse, Tab, Shift+Tab or shortcut enters an
// editor; focus coming back with the window, a popup or the menu, or moved by the program,
// must not begin an edit. Leaving counts unless the focus only went to another window, a popup
// or the menu. A drop-down's own text field counts as the drop-down.
TEST(EntryWatcher, OneRuleForEnteringAndLeaving) {
    struct Case {
        Qt::FocusReason reason;
        bool enters;
        bool leaves;
    };
    const Case cases[] = {
        {Qt::MouseFocusReason, true, true},          {Qt::TabFocusReason, true, true},
        {Qt::BacktabFocusReason, true, true},        {Qt::ShortcutFocusReason, true, true},
        {Qt::ActiveWindowFocusReason, false, false}, {Qt::PopupFocusReason, false, false},
        {Qt::MenuBarFocusReason, false, false},      {Qt::OtherFocusReason, false, true},
    };
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* unwatched = new QLineEdit(&window);
    EntryWatcher watcher;
    watcher.watch({line, combo});
    QSignalSpy entered(&watcher, &EntryWatcher::entered);
    QSignalSpy left(&watcher, &EntryWatcher::left);

    for (const Case& c : cases) {
        for (QWidget* target : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo->lineEdit())}) {
            entered.clear();
            left.clear();
            sendFocus(target, QEvent::FocusIn, c.reason);
            sendFocus(target, QEvent::FocusOut, c.reason);
            QWidget* editor = target == line ? static_cast<QWidget*>(line) : combo;
            ASSERT_EQ(entered.size(), c.enters ? 1 : 0) << "reason " << c.reason;
            ASSERT_EQ(left.size(), c.leaves ? 1 : 0) << "reason " << c.reason;
            if (c.enters) {
                EXPECT_EQ(entered[0][0].value<QWidget*>(), editor);
            }
            if (c.leaves) {
                EXPECT_EQ(left[0][0].value<QWidget*>(), editor);
            }
        }
    }
    sendFocus(unwatched, QEvent::FocusIn, Qt::MouseFocusReason);
    EXPECT_EQ(entered.size(), 0);
}
