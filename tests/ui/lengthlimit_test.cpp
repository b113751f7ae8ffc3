// Line edits hold what their column holds, counted as the database counts, cut at whole characters.
#include "tree/textlength.h"
#include "ui/lengthlimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using inkhaven::tree::cutToLength;
using inkhaven::tree::storedLength;

namespace {
const QString smile = QStringLiteral("\U0001F600");           // one character, two UTF-16 units
const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD"); // an emoji with its skin tone
const QString accented = QStringLiteral("e\u0301");           // e and a combining accent
} // namespace

// Each row would catch a cut inside what the author sees as one character, or a cut too early.
TEST(LengthLimit, CutsAtWholeCharacters) {
    struct Case {
        const char* why;
        QString text;
        int max;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"short text stays", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"plain cut", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"an emoji counts once", QString(3, QLatin1Char('a')) + smile, 4, QString(3, QLatin1Char('a')) + smile},
        {"never half an emoji", QString(4, QLatin1Char('a')) + smile, 4, QString(4, QLatin1Char('a'))},
        {"an emoji keeps its modifier or goes whole", QStringLiteral("ab") + thumb, 3, QStringLiteral("ab")},
        {"a letter keeps its accent or goes whole", QStringLiteral("ab") + accented, 3, QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutToLength(c.text, c.max), c.expected) << c.why;
        EXPECT_LE(storedLength(cutToLength(c.text, c.max)), c.max) << c.why;
    }
    EXPECT_EQ(storedLength(QString(255, QLatin1Char('a')) + smile), 256);
}

// Typing or pasting past the limit keeps 255 whole characters, emoji included, and says the cut;
// Qt's own limit would have kept 255 UTF-16 units and split the emoji.
TEST(LengthLimit, AnEditorCutsPastedTextAndSaysSo) {
    QLineEdit edit;
    edit.setMaxLength(255);
    inkhaven::ui::limitLineLengths(&edit);
    auto* limit = qobject_cast<inkhaven::ui::LengthLimit*>(const_cast<QValidator*>(edit.validator()));
    ASSERT_NE(limit, nullptr);
    QSignalSpy cuts(limit, &inkhaven::ui::LengthLimit::textCut);
    edit.show();
    edit.setFocus();

    const QString emojis = QString(254, QLatin1Char('a')) + smile + smile;
    QApplication::clipboard()->setText(emojis);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString(254, QLatin1Char('a')) + smile);
    EXPECT_EQ(cuts.size(), 1);

    QTest::keyClicks(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QString(254, QLatin1Char('a')) + smile) << "nothing more fits";
    EXPECT_EQ(cuts.size(), 2);
    EXPECT_EQ(inkhaven::ui::textCutNotice(255),
              QStringLiteral("Only 255 characters fit here; the rest of the text was cut."));

    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("short"));
    EXPECT_EQ(edit.text(), QStringLiteral("short"));
    EXPECT_EQ(cuts.size(), 2) << "nothing said when nothing is cut";
}
