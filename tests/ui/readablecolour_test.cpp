#include "ui/readablecolour.h"

#include <gtest/gtest.h>

namespace ui = inkhaven::ui;

// The program's fixed message colours: kept exactly on the light backgrounds they were chosen
// for, made readable (same hue) on dark ones, where pure blue or red would be hard to read.
TEST(ReadableColour, FixedColoursStayOnLightAndBecomeReadableOnDark) {
    struct Case {
        const char* name;
        QColor fixed;
        QColor background;
        bool kept;
    };
    const Case cases[] = {
        {"blue on white", Qt::blue, Qt::white, true},
        {"red on white", Qt::red, Qt::white, true},
        {"blue on a light grey", Qt::blue, QColor(240, 240, 240), true},
        {"blue on a dark base", Qt::blue, QColor(42, 42, 42), false},
        {"red on a dark base", Qt::red, QColor(42, 42, 42), true},
        {"blue on black", Qt::blue, Qt::black, false},
        {"yellow on white", Qt::yellow, Qt::white, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor shown = ui::readableOn(c.fixed, c.background);
        EXPECT_EQ(shown == c.fixed, c.kept);
        EXPECT_GE(ui::contrastRatio(shown, c.background), c.kept ? 3.0 : 4.5);
        if (!c.kept && c.fixed.hue() >= 0) {
            EXPECT_NEAR(shown.hue(), c.fixed.hue(), 2);
        }
    }
}
