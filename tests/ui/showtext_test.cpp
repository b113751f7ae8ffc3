// Editors given a record's values: one that already shows the value is not drawn again, and
// still ends as a freshly filled editor (unmodified, no undo steps of what was typed before).
#include "ui/showtext.h"

#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using inkhaven::testing::typeOver;
using inkhaven::ui::showText;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Editors {
    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    QComboBox* combo = new QComboBox(&window);

    Editors() {
        combo->setEditable(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(memo);
        layout->addWidget(combo);
        window.show();
        QApplication::processEvents();
    }

    // How often the editor is drawn while the value is shown and the events that follow run.
    int paintsWhile(QWidget* editor, const std::function<void()>& show) {
        PaintCounter counter;
        editor->installEventFilter(&counter);
        if (auto* area = qobject_cast<QPlainTextEdit*>(editor))
            area->viewport()->installEventFilter(&counter);
        show();
        QApplication::processEvents();
        return counter.paints;
    }
};

} // namespace

TEST(ShowText, TheSameValueIsNotDrawnAgainAnotherIs) {
    Editors e;
    const QString value = QStringLiteral("Marguerite");
    struct Case {
        const char* editor;
        QWidget* widget;
        std::function<void(const QString&)> show;
    };
    const std::vector<Case> cases = {
        {"line", e.line, [&](const QString& t) { showText(e.line, t); }},
        {"memo", e.memo, [&](const QString& t) { showText(e.memo, t); }},
        {"drop-down", e.combo, [&](const QString& t) { showText(e.combo, t); }},
    };
    for (const Case& c : cases) {
        c.show(value);
        QApplication::processEvents();
        EXPECT_EQ(e.paintsWhile(c.widget, [&] { c.show(value); }), 0) << c.editor;
        EXPECT_GT(e.paintsWhile(c.widget, [&] { c.show(QStringLiteral("Odile")); }), 0) << c.editor;
    }
    EXPECT_EQ(e.line->text(), QStringLiteral("Odile"));
    EXPECT_EQ(e.memo->toPlainText(), QStringLiteral("Odile"));
    EXPECT_EQ(e.combo->currentText(), QStringLiteral("Odile"));
}

// Typing that ends where the next record's value stands must not count as the author's change
// to that record, nor be undone into it.
TEST(ShowText, TypingThatMatchesTheValueIsForgotten) {
    Editors e;
    showText(e.memo, QStringLiteral("Rome"));
    typeOver(e.memo, QStringLiteral("Paris"));
    ASSERT_TRUE(e.memo->document()->isModified());
    showText(e.memo, QStringLiteral("Paris"));
    EXPECT_FALSE(e.memo->document()->isModified());
    EXPECT_FALSE(e.memo->document()->isUndoAvailable());

    showText(e.line, QStringLiteral("Rome"));
    typeOver(e.line, QStringLiteral("Paris"));
    ASSERT_TRUE(e.line->isModified());
    showText(e.line, QStringLiteral("Paris"));
    EXPECT_FALSE(e.line->isModified());
    EXPECT_EQ(e.line->cursorPosition(), 0);
}
