#pragma once

#include <QCache>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace inkhaven::ui {

// Draws the rows of a record list (one line of plain text each) as the style draws them, but
// keeps each text laid out: the style shapes a row's text three times at every paint (for its
// size, for eliding and for drawing), which is most of what redrawing a list after reading its
// rows again costs. Rows the style would draw differently from plain text (an icon, a check
// box, a text that must be elided or has line breaks, a style sheet) are left to the style.
class ListTextDelegate : public QStyledItemDelegate {
public:
    explicit ListTextDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // A text laid out in a font: its natural width and the line height the style sizes rows by.
    struct LaidOut {
        QTextLayout layout;
        qreal width = 0;
        qreal height = 0;
    };
    const LaidOut& laidOut(const QString& text, const QFont& font) const;

    mutable QCache<QString, LaidOut> layouts_;
};

} // namespace inkhaven::ui
