// The one rule of every whole-number editor, and the number box that follows it.
#include "ui/wholenumber.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using inkhaven::ui::readWholeNumber;
using inkhaven::ui::WholeNumberBox;
using State = QValidator::State;

namespace {

// English groups with commas and has a decimal point; German is the reverse; French has a decimal
// comma and groups with a no-break space.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);
// The largest 32-bit signed integer, used as the top of every range below; 2147483648 is one above
// it.
constexpr qint64 intMax = 2147483647;

// The author leaves the box (Tab to the next editor, a click elsewhere).
void leave(QWidget& box) {
    // The focus-out is sent straight to the box, so the box finishes editing as when the author
    // tabs away.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

// why is printed on failure; minimum is the lowest allowed value; value defaults to 0 and is
// checked only for Acceptable rows.
struct Case {
    const char* why;
    QLocale locale;
    QString text;
    qint64 minimum;
    State state;
    qint64 value = 0;
};

} // namespace

// Each row would catch a text bent into another number, or a number refused that the locale writes.
TEST(WholeNumberRule, ReadsTypedAndPastedText) {
    // For example "12.7" in English reads 12, the fraction dropped rather than joined into 127,
    // while "1,234" reads 1234.
    const std::vector<Case> cases = {
        {"a fraction is dropped, never joined", english, "12.7", 0, State::Acceptable, 12},
        {"the locale's own decimal comma", german, "12,7", 0, State::Acceptable, 12},
        {"French decimal comma", french, "12,7", 0, State::Acceptable, 12},
        {"a point where the locale groups with blanks", french, "12.7", 0, State::Acceptable, 12},
        {"thousands grouped by the locale", english, "1,234", 0, State::Acceptable, 1234},
        {"German grouping", german, "1.234.567", 0, State::Acceptable, 1234567},
        {"a plain blank where the locale groups with a no-break space", french, "1 234", 0, State::Acceptable, 1234},
        {"another locale's decimal comma is no grouping", english, "12,7", 0, State::Intermediate},
        {"another locale's decimal point is no grouping", german, "12.7", 0, State::Intermediate},
        {"a separator at the end is unfinished", english, "1,", 0, State::Intermediate},
        {"a blank where the locale does not group with one", english, "1 234", 0, State::Invalid},
        {"two separators in a row", english, "1,,234", 0, State::Invalid},
        {"letters", english, "12a", 0, State::Invalid},
        {"only letters", german, "zwölf", 0, State::Invalid},
        {"a plus sign", english, "+5", -100, State::Invalid},
        {"a minus sign where no negative number fits", english, "-5", 0, State::Invalid},
        {"a minus sign where it fits", english, "-5", -100, State::Acceptable, -5},
        {"the typographic minus", english, QStringLiteral("\u22125"), -100, State::Acceptable, -5},
        {"a sign in the middle", english, "5-5", -100, State::Invalid},
        {"a sign alone is begun", english, "-", -100, State::Intermediate},
        {"empty is begun", english, "", 0, State::Intermediate},
        {"blanks around are no part of it", english, "  42 ", 0, State::Acceptable, 42},
        {"a pasted line break", english, "4\n2", 0, State::Invalid},
        {"a pasted trailing line break", english, "42\r\n", 0, State::Invalid},
        {"a TAB", english, "4\t2", 0, State::Invalid},
        {"a fraction of letters", english, "12.x", 0, State::Invalid},
        {"a fraction alone", english, ".5", 0, State::Invalid},
        {"one above the range", english, "2147483648", 0, State::Invalid},
        {"the top of the range", english, "2,147,483,647", 0, State::Acceptable, intMax},
        {"overlong digits", english, "1234567890123456789012", 0, State::Invalid},
        {"below the range, negative", english, "-101", -100, State::Invalid},
    };
    for (const Case& c : cases) {
        // The range is minimum to intMax, so "-101" with minimum -100 is Invalid, while "-" alone
        // with that minimum is Intermediate.
        const auto reading = readWholeNumber(c.text, c.locale, c.minimum, intMax);
        EXPECT_EQ(reading.state, c.state) << c.why;
        // Only an Acceptable reading carries a number worth checking.
        if (c.state == State::Acceptable) {
            EXPECT_EQ(reading.value, c.value) << c.why;
        }
    }
}

// Typed and pasted into the box itself: a fraction is dropped when the box is left, and what the
// rule refuses leaves the last value standing.
TEST(WholeNumberRule, TheBoxKeepsItsLastValueForWhatItCannotHold) {
    WholeNumberBox box;
    box.setLocale(english);
    // With a minimum of 0 no negative fits, so "-" is refused here even though the rule table
    // calls it begun when -100 is allowed.
    box.setRange(0, 1000);
    box.show();
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Over what the box shows, typed key by key or pasted, and the box left.
    const auto enter = [&](const QString& text, bool paste = false) {
        box.setFocus();
        edit->selectAll();
        if (paste) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&box, text);
        }
        leave(box);
    };

    // Typed "12.7" ends as value 12 and the text is redrawn as "12".
    enter(QStringLiteral("12.7"));
    EXPECT_EQ(box.value(), 12);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // Each refused text leaves value 12 standing.
    for (const QString& refused : {QStringLiteral("x"), QStringLiteral("-"), QStringLiteral("+")}) {
        enter(refused);
        EXPECT_EQ(box.value(), 12) << refused.toStdString();
    }
    enter(QStringLiteral("3\n4"), true);
    EXPECT_EQ(box.value(), 12) << "a pasted line break is refused";
    // In English "9,9" ends as 9, not 99: the comma was never read as a thousands separator.
    enter(QStringLiteral("9,9"));
    EXPECT_EQ(box.value(), 9) << "the separator out of place was never taken for thousands";
    EXPECT_EQ(box.text(), QStringLiteral("9"));
}
