#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace inkhaven::wordcount {

// What counting a record's linked document came to, for the window to show: a delivered count,
// or a refusal (said in the information box in red) or a failure (said in the error box) with
// its text, or nothing to say (an empty link, a count the author cancelled).
struct LinkedCount {
    enum class Notice { None, Refusal, Failure };
    std::optional<qint64> words;
    Notice notice = Notice::None;
    QString text;
};

// Counts the words of a record's linked document for the count buttons of the pages: a long
// count shows its progress (with Cancel) and keeps the window painting. It shows no message:
// the caller shows the notice it answers.
class LinkedFileCounter {
public:
    // The scratch file of a ".doc" count lives in programFolder; the progress dialog belongs to
    // dialogParent's window.
    LinkedFileCounter(const QString& programFolder, QWidget* dialogParent);

    // The count of the document at linkedPath. Nothing is delivered when the link is empty, the
    // document is refused or cannot be read, or the author cancelled; nothing has changed then.
    LinkedCount count(const QString& linkedPath);

    // How long a count runs before its progress shows, in milliseconds.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

private:
    QString programFolder_;
    QWidget* dialogParent_;
    int progressDelay_ = 400;
};

} // namespace inkhaven::wordcount
