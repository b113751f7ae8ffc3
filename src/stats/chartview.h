#pragma once

#include <QChartView>

class QAction;

namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::stats {

// A chart on a page, drawn smoothly, whose context menu saves it as a PNG picture (authors put
// the charts into their notes).
class ChartView : public QChartView {
    Q_OBJECT
public:
    ChartView(QChart* chart, ui::Prompter& prompter, QWidget* parent = nullptr);
    QAction* savePictureAction() const { return savePicture_; }
    // Asks for a file name and writes the chart as it is shown to it.
    void savePicture();

private:
    ui::Prompter& prompter_;
    QAction* savePicture_;
};

} // namespace inkhaven::stats
