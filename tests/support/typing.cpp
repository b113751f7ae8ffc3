/*
 * Test helpers that give a control the focus with the mouse reason, let the resulting events run,
 * then select everything the editor shows so that the simulated keystrokes that follow replace it.
 */
#include "support/typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace inkhaven::testing {

void enterAsAuthor(QWidget* control) {
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void typeOver(QWidget* editor, const QString& text) {
    ASSERT_NE(editor, nullptr);
    enterAsAuthor(editor);
    QWidget* keys = editor;
    // An editable drop-down takes its keys through its line edit, so keys go there. Other editors,
    // and any other widget, receive them directly.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        keys = combo->lineEdit();
        combo->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        spin->selectAll();
    }
    // With nothing to type, Delete removes the whole selection, which leaves the editor empty.
    if (text.isEmpty())
        QTest::keyClick(keys, Qt::Key_Delete);
    else
        QTest::keyClicks(keys, text);
}

} // namespace inkhaven::testing
