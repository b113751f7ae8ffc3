#pragma once

#include "wordcount/rollup.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace inkhaven::ui {
struct PageContext;
}

namespace inkhaven::wordcount {

// Counts the words of a record's linked document for the count buttons of the pages: the
// refusals go to the information box in red and failures to the error box, both naming what
// went wrong; a long count shows its progress (with Cancel) and keeps the window painting; a
// delivered count empties the Report page's text area, which every word count passes through.
class LinkedFileCounter {
public:
    // The progress dialog belongs to dialogParent's window.
    LinkedFileCounter(ui::PageContext& context, QWidget* dialogParent);

    // The count of the document at linkedPath; nothing when the link is empty, the document is
    // refused, cannot be read, or the author cancelled (and then nothing has changed).
    std::optional<qint64> count(const QString& linkedPath);

    // A count button's operation of the core (rollup.h), given the progress to report to.
    using Button = std::function<CountBoxResult(const Progress&)>;
    // Runs it as count() runs a document's count and shows what it came to; answers the number
    // for the count box, or nothing. linkedPath names the document in the progress display.
    std::optional<qint64> press(const Button& button, const QString& linkedPath);

    // How long a count runs before its progress shows, in milliseconds.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

private:
    ui::PageContext& context_;
    QWidget* dialogParent_;
    int progressDelay_ = 400;
};

} // namespace inkhaven::wordcount
