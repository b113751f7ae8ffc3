#include "wordcount/linkedfilecounter.h"

#include "store/workspace.h"
#include "ui/notices.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "wordcount/filecount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include <limits>
#include <memory>

namespace inkhaven::wordcount {
namespace {

// The window repaints at least this often during a count (milliseconds).
constexpr qint64 eventInterval = 40;
constexpr int progressSteps = 1000;

std::unique_ptr<QProgressDialog> makeProgressDialog(const QString& path, QWidget* parent) {
    auto dialog = std::make_unique<QProgressDialog>(
        QStringLiteral("Counting the words of \"%1\"...").arg(QFileInfo(path).fileName()), QStringLiteral("Cancel"),
        0, progressSteps, parent);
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

LinkedFileCounter::LinkedFileCounter(ui::PageContext& context, QWidget* dialogParent)
    : context_(context), dialogParent_(dialogParent) {}

std::optional<qint64> LinkedFileCounter::count(const QString& linkedPath) {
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
    const CountResult counted =
        countLinkedFile(linkedPath, context_.workspace.programFolder(), ScratchFile::Wait::No, progress);
    dialog.reset();

    ui::Prompter& prompter = context_.prompter;
    switch (counted.status) {
    case CountResult::Status::Counted:
        // A record's word count is a 32-bit number.
        if (counted.words > std::numeric_limits<qint32>::max()) {
            ui::showError(prompter, QStringLiteral("The file \"%1\" holds %2 words, more than a word count can hold.")
                                        .arg(linkedPath)
                                        .arg(counted.words));
            return std::nullopt;
        }
        context_.scratch.clear();
        return counted.words;
    case CountResult::Status::RtfNotSupported:
        prompter.information(ui::Prompter::Tone::Refusal, rtfNotSupportedText());
        return std::nullopt;
    case CountResult::Status::UnknownFormat:
        prompter.information(ui::Prompter::Tone::Refusal, unknownFormatText());
        return std::nullopt;
    case CountResult::Status::Failed:
        ui::showError(prompter, counted.error);
        return std::nullopt;
    case CountResult::Status::NoLink:
    case CountResult::Status::Cancelled:
        break;
    }
    return std::nullopt;
}

} // namespace inkhaven::wordcount
