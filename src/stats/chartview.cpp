/*
 * Supplies the charts' shared font and bar colours, and a base widget that paints a white
 * background and a centred title, then hands the area below the title to a subclass's drawChart.
 * The widget's context-menu action grabs the widget, encodes it as PNG bytes in memory and writes
 * them through store::writeFile, reporting failure or success through the prompter.
 */
#include "stats/chartview.h"

#include "store/safefile.h"
#include "ui/notices.h"
#include "ui/prompter.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace inkhaven::stats {
namespace {

// Pixels above and below the title line; chartArea and paintEvent both use it, so they agree on
// where the title ends.
constexpr int titleGap = 10;

} // namespace

QFont chartFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor barColour(const QColor& seriesColour, std::size_t index) {
    static const std::vector<QColor> colours = {
        QColor(231, 76, 60),  QColor(46, 134, 193), QColor(39, 174, 96),  QColor(142, 68, 173),
        QColor(243, 156, 18), QColor(22, 160, 133), QColor(211, 84, 0),   QColor(52, 73, 94),
        QColor(241, 196, 15), QColor(155, 89, 182), QColor(26, 188, 156),
    };
    // Index 0 is the series colour, so the cycle starts at index 1: for example, index 1 is the
    // first listed colour and index 12 wraps back to it.
    if (index == 0)
        return seriesColour;
    return colours[(index - 1) % colours.size()];
}

ChartView::ChartView(const QString& title, int titlePixels, ui::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter), title_(title), titleFont_(chartFont(titlePixels, true)) {
    // Declared opaque because paintEvent fills the whole rect white before drawing anything.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Reached with Tab, so that the menu key offers "Save as Picture…" without a mouse.
    setFocusPolicy(Qt::StrongFocus);
    savePicture_ = new QAction(QStringLiteral("Save as Picture…"), this);
    addAction(savePicture_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(savePicture_, &QAction::triggered, this, &ChartView::savePicture);
}

QRectF ChartView::chartArea() const {
    // For example, a title font 20 pixels high starts the chart area 40 pixels down.
    const qreal top = titleGap + QFontMetricsF(titleFont_).height() + titleGap;
    return QRectF(rect()).adjusted(0, top, 0, 0);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(titleFont_);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(QRectF(0, titleGap, width(), QFontMetricsF(titleFont_).height()), Qt::AlignCenter, title_);
    drawChart(painter, chartArea());
}

void ChartView::savePicture() {
    QString path = prompter_.saveFileName(QStringLiteral("Save as Picture"), QStringLiteral("PNG picture (*.png)"));
    if (path.isEmpty())
        return;
    // Only a name with no suffix gets .png; a name with any other suffix is kept as given.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The grab is encoded in memory first, so nothing is written to disk when encoding fails.
    if (!grab().save(&buffer, "PNG")) {
        ui::showError(prompter_, QStringLiteral("The chart could not be made into a picture for ") + path);
        return;
    }
    // Through a temporary file beside it, so a picture that was there stays whole on failure.
    const QString error = store::writeFile(path, png);
    if (!error.isEmpty()) {
        ui::showError(prompter_, error);
        return;
    }
    prompter_.information(ui::Prompter::Tone::Information, QStringLiteral("Picture saved to file ") + path);
}

} // namespace inkhaven::stats
