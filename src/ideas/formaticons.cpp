/*
 * Draws each formatting toolbar picture onto a transparent 32-pixel square pixmap, mostly as a
 * serif letter or four alignment lines, in the application palette's window text colour.
 * `formatIcon` only hands `ui::lazyIcon` a closure around `draw`, so the painting waits until that
 * helper calls it. The helpers above `draw` share the painter `draw` opens, and each sets its own
 * pen before drawing.
 */
#include "ideas/formaticons.h"

#include "ui/standardicon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace inkhaven::ideas {
namespace {

constexpr int side = 32;

// Read at each drawing, so a picture takes the palette in force when it is painted.
QColor ink() { return QApplication::palette().color(QPalette::WindowText); }

void drawLetters(QPainter& painter, const QString& letters, const QFont& font, const QRect& area) {
    painter.setFont(font);
    painter.setPen(ink());
    painter.drawText(area, Qt::AlignCenter, letters);
}

QFont letterFont(int pixels) {
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(pixels);
    return font;
}

void drawAlignment(QPainter& painter, Qt::Alignment alignment) {
    // Four lines at y 8, 14, 20 and 26; the short second and fourth lines make the alignment
    // visible.
    const int lengths[] = {24, 16, 24, 12};
    painter.setPen(QPen(ink(), 2.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        // For length 12: left gives 4, right gives 32 - 4 - 12 = 16, and any other alignment
        // centres, giving (32 - 12) / 2 = 10.
        const int left = alignment == Qt::AlignLeft    ? 4
                         : alignment == Qt::AlignRight ? side - 4 - length
                                                       : (side - length) / 2;
        const int y = 8 + i * 6;
        painter.drawLine(left, y, left + length, y);
    }
}

void drawPicture(QPainter& painter) {
    painter.setPen(QPen(ink(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(4, 6, 24, 20));
    QPainterPath hills;
    hills.moveTo(5, 25);
    hills.lineTo(13, 14);
    hills.lineTo(18, 20);
    hills.lineTo(21, 17);
    hills.lineTo(27, 25);
    hills.closeSubpath();
    // `fillPath` uses no pen, so the hills show no outline; the sun below is drawn with the pen
    // turned off for the same look.
    painter.fillPath(hills, QColor(60, 140, 70));
    painter.setBrush(QColor(235, 180, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(22, 11), 2.5, 2.5);
}

QIcon draw(FormatIcon which) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect whole(0, 0, side, side);
    // Every letter starts at 24 pixels; the Font and TextBackground cases shrink it to fit two
    // letters.
    QFont font = letterFont(24);
    switch (which) {
    case FormatIcon::Italic:
        font.setItalic(true);
        drawLetters(painter, QStringLiteral("I"), font, whole);
        break;
    case FormatIcon::Underline:
        font.setUnderline(true);
        drawLetters(painter, QStringLiteral("U"), font, whole);
        break;
    case FormatIcon::Bold:
        font.setBold(true);
        drawLetters(painter, QStringLiteral("B"), font, whole);
        break;
    case FormatIcon::AlignLeft:
        drawAlignment(painter, Qt::AlignLeft);
        break;
    case FormatIcon::AlignCentre:
        drawAlignment(painter, Qt::AlignHCenter);
        break;
    case FormatIcon::AlignRight:
        drawAlignment(painter, Qt::AlignRight);
        break;
    case FormatIcon::CharacterMap:
        drawLetters(painter, QStringLiteral("\u03A9"), font, whole);
        break;
    case FormatIcon::TextColour:
        // The letter area stops 6 pixels short so the "A" sits above the red bar at y 25 to 29.
        drawLetters(painter, QStringLiteral("A"), font, QRect(0, 0, side, side - 6));
        painter.fillRect(QRect(5, side - 7, side - 10, 5), QColor(200, 30, 30));
        break;
    case FormatIcon::Font:
        font.setPixelSize(20);
        drawLetters(painter, QStringLiteral("Aa"), font, whole);
        break;
    case FormatIcon::TextBackground:
        painter.fillRect(QRect(2, 6, side - 4, side - 12), QColor(255, 230, 60));
        font.setPixelSize(18);
        drawLetters(painter, QStringLiteral("ab"), font, whole);
        break;
    case FormatIcon::Picture:
        drawPicture(painter);
        break;
    }
    // The painter is ended before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon formatIcon(FormatIcon which) {
    // `which` is captured by value, so the closure stays valid after this call returns.
    return ui::lazyIcon([which] { return draw(which); });
}

} // namespace inkhaven::ideas
