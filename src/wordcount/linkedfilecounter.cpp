#include "wordcount/linkedfilecounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace inkhaven::wordcount {
namespace {

// The window repaints at least this often during a count (milliseconds).
constexpr qint64 eventInterval = 40;
constexpr int progressSteps = 1000;

std::unique_ptr<QProgressDialog> makeProgressDialog(const QString& path, QWidget* parent) {
    auto dialog = std::make_unique<QProgressDialog>(
        QStringLiteral("Counting the words of \"%1\"...").arg(QFileInfo(path).fileName()), QStringLiteral("Cancel"), 0,
        progressSteps, parent);
    dialog->setObjectName(QStringLiteral("wordCountProgress"));
    dialog->setWindowTitle(QStringLiteral("Word count"));
    // The count decides when the dialog shows; it must not show or close itself.
    dialog->setMinimumDuration(std::numeric_limits<int>::max());
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Nothing else in the program may run while a count is on its way; Cancel may.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setValue(0);
    dialog->show();
    return dialog;
}

} // namespace

LinkedFileCounter::LinkedFileCounter(const QString& programFolder, QWidget* dialogParent)
    : programFolder_(programFolder), dialogParent_(dialogParent) {}

CountBoxResult LinkedFileCounter::count(const QString& linkedPath) {
    return press([&](const Progress& progress) { return linkedFileCount(linkedPath, programFolder_, progress); },
                 linkedPath);
}

CountBoxResult LinkedFileCounter::press(const Button& button, const QString& linkedPath) {
    std::unique_ptr<QProgressDialog> dialog;
    QElapsedTimer clock;
    clock.start();
    qint64 lastEvents = -eventInterval;
    int lastStep = -1;
    const Progress progress = [&](qint64 done, qint64 total) {
        const qint64 now = clock.elapsed();
        if (!dialog && now >= progressDelay_)
            dialog = makeProgressDialog(linkedPath, dialogParent_);
        if (dialog) {
            const int step = total > 0 ? int(std::min<qint64>(done, total) * progressSteps / total) : 0;
            if (step != lastStep)
                dialog->setValue(step);
            lastStep = step;
        }
        if (now - lastEvents >= eventInterval) {
            lastEvents = now;
            // Before the modal dialog shows, a click must not start anything in the middle of
            // the count; afterwards the dialog keeps the rest of the program out.
            QCoreApplication::processEvents(dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        }
        return !(dialog && dialog->wasCanceled());
    };
    const CountBoxResult pressed = button(progress);
    dialog.reset();
    return pressed;
}

} // namespace inkhaven::wordcount
