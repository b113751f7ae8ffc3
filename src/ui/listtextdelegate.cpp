/*
 * Paints a list row itself when the style is Fusion without a style sheet and the row is one line
 * of left-to-right text that fits; any other row goes to QStyledItemDelegate::paint. laidOut
 * shapes each text once per font into the layouts_ cache, and paint draws the style's row panel,
 * that stored layout and, with focus, the style's focus frame.
 */
#include "ui/listtextdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLine>

#include <cmath>

namespace inkhaven::ui {
namespace {

// Texts laid out per list: ten screens of rows, so that scrolling back and forth finds them
// again, while a list of thousands keeps only a few hundred layouts.
constexpr int keptLayouts = 300;

// The one style whose drawing of list rows is matched here.
bool drawsListRowsPlainly(const QStyle* style) {
    // Any letter case of the name matches; a style-sheet style is refused as well, since its rows
    // follow the sheet.
    return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           !style->inherits("QStyleSheetStyle");
}

bool isOneLine(const QString& text) {
    // Any of these four characters starts a new line, which the single-line layout cannot show:
    // "a\nb" returns false and goes to the style.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

// Each entry goes in at QCache's default cost of one, so at most 300 layouts are kept and the
// least recently used is dropped first.
ListTextDelegate::ListTextDelegate(QObject* parent) : QStyledItemDelegate(parent), layouts_(keptLayouts) {}

const ListTextDelegate::LaidOut& ListTextDelegate::laidOut(const QString& text, const QFont& font) const {
    // The NUL keeps the font's key and the text apart, so one text in two fonts is laid out twice
    // under two keys.
    const QString key = font.key() + QChar(0) + text;
    if (LaidOut* found = layouts_.object(key))
        return *found;
    // Once inserted the cache owns the entry; the returned reference holds only until a later
    // insert pushes it out, so paint uses it before asking again.
    auto* entry = new LaidOut;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entry->layout.setText(text);
    entry->layout.setFont(font);
    entry->layout.setTextOption(option);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    if (line.isValid()) {
        // A line far wider than any row never wraps, so naturalTextWidth is the whole text; if no
        // line is made, width and height stay 0.
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        entry->width = line.naturalTextWidth();
        entry->height = line.height();
    }
    entry->layout.endLayout();
    // Laid out now, the glyphs are shaped once; drawing the layout again reuses them.
    layouts_.insert(key, entry);
    return *entry;
}

void ListTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool plain = drawsListRowsPlainly(style) && opt.features == QStyleOptionViewItem::HasDisplay &&
                       !opt.text.isEmpty() && opt.direction == Qt::LeftToRight &&
                       opt.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) &&
                       opt.decorationPosition == QStyleOptionViewItem::Left && !(opt.state & QStyle::State_Editing) &&
                       isOneLine(opt.text);
    const int margin = plain ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1 : 0;
    // Only plain rows are laid out; a text wider than the row less a margin at each side, or
    // taller than the row, then goes to the style. Example: a 200-pixel row with a margin of 3
    // takes texts up to 194 pixels; one of 195 is left to the style.
    const LaidOut* text = plain ? &laidOut(opt.text, opt.font) : nullptr;
    // A text wider than its row is elided by the style.
    if (!text || text->width > opt.rect.width() - 2 * margin || std::ceil(text->height) > opt.rect.height()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    // Drawing stays inside the row and inside any clip already set; restore() at the end undoes
    // the clip and the pen.
    const QRegion clip = painter->hasClipping() ? (painter->clipRegion() & opt.rect) : QRegion(opt.rect);
    painter->setClipRegion(clip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const int lineHeight = int(std::ceil(text->height));
    // Integer centring: a 20-pixel row and a line height of 15.3, rounded up to 16, put the text 2
    // pixels down.
    const QPointF position(opt.rect.x() + margin, opt.rect.y() + (opt.rect.height() - lineHeight) / 2);
    text->layout.draw(painter, position);

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            opt.palette.color(focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace inkhaven::ui
