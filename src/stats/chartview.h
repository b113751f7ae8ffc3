#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QAction;
class QPainter;

namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::stats {

// The charts' fonts: Arial at a size in pixels.
QFont chartFont(int pixels, bool bold);

// The colour of bar i of a chart whose bars each have their own: the series' colour first, then
// a fixed set of further colours in turn.
QColor barColour(const QColor& seriesColour, std::size_t index);

// A chart on a page: white to the edges, its title on top in bold blue, drawn smoothly, its
// context menu saving it as a PNG picture (authors put the charts into their notes). A chart
// paints its bars itself from its rows, so that a book of fifty thousand plots costs its rows
// and no object per bar.
class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(const QString& title, int titlePixels, ui::Prompter& prompter, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QAction* savePictureAction() const { return savePicture_; }
    // Asks for a file name and writes the chart as it is shown to it.
    void savePicture();
    QSize sizeHint() const override { return {640, 480}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the chart into area, what the title leaves of the widget.
    virtual void drawChart(QPainter& painter, const QRectF& area) const = 0;
    // What the title leaves of the widget.
    QRectF chartArea() const;

private:
    ui::Prompter& prompter_;
    QString title_;
    QFont titleFont_;
    QAction* savePicture_;
};

} // namespace inkhaven::stats
