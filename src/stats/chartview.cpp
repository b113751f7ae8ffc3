#include "stats/chartview.h"

#include "store/safefile.h"
#include "ui/notices.h"
#include "ui/prompter.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QPixmap>

namespace inkhaven::stats {

ChartView::ChartView(QChart* chart, ui::Prompter& prompter, QWidget* parent)
    : QChartView(chart, parent), prompter_(prompter) {
    setRenderHint(QPainter::Antialiasing);
    // White to the edges, the picture saved included.
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    savePicture_ = new QAction(QStringLiteral("Save as Picture…"), this);
    addAction(savePicture_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(savePicture_, &QAction::triggered, this, &ChartView::savePicture);
}

void ChartView::savePicture() {
    QString path = prompter_.saveFileName(QStringLiteral("Save as Picture"), QStringLiteral("PNG picture (*.png)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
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
