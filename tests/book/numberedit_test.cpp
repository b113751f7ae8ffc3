// The word-count edit follows the whole-number rule of every number editor.
#include "book/numberedit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

// Each row is typed (or pasted) over a count of 500 and the edit is left: a fraction is dropped,
// and what cannot be a word count leaves 500 standing, shown again, never bent into another number.
TEST(NumberEdit, BadInputKeepsTheLastCount) {
    struct Case {
        const char* why;
        QString text;
        bool paste;
        qint64 value;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"a fraction is dropped", QStringLiteral("12.7"), false, 12, QStringLiteral("12")},
        {"grouped thousands", QStringLiteral("1,234"), false, 1234, QStringLiteral("1,234")},
        {"another locale's decimal comma", QStringLiteral("12,7"), true, 500, QStringLiteral("500")},
        {"letters", QStringLiteral("abc"), false, 500, QStringLiteral("500")},
        {"a comma typed after digits keeps what the digits made", QStringLiteral("12,7"), false, 12,
         QStringLiteral("12")},
        {"a plus sign", QStringLiteral("+7"), true, 500, QStringLiteral("500")},
        {"a pasted line break", QStringLiteral("7\n8"), true, 500, QStringLiteral("500")},
        {"more than a count holds", QStringLiteral("99999999999"), true, 500, QStringLiteral("500")},
    };
    inkhaven::book::NumberEdit edit;
    edit.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit.show();
    for (const Case& c : cases) {
        edit.setValue(500);
        edit.setFocus();
        edit.selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(c.text);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&edit, c.text);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.value(), c.value) << c.why;
        EXPECT_EQ(edit.text(), c.shown) << c.why;
    }
}
