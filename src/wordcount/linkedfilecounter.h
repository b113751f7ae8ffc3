#pragma once

#include "wordcount/rollup.h"

#include <QString>

#include <functional>

class QWidget;

namespace inkhaven::wordcount {

// Runs the count buttons of the pages: a long count shows its progress (with Cancel) and keeps
// the window painting. It shows no message: it answers what the count came to, and the caller
// shows that (app/linkedcountnotice.h).
class LinkedFileCounter {
public:
    // The scratch file of a ".doc" count lives in programFolder; the progress dialog belongs to
    // dialogParent's window.
    LinkedFileCounter(const QString& programFolder, QWidget* dialogParent);

    // The count of the document at linkedPath (linkedFileCount). Nothing is delivered when the
    // link is empty, the document is refused or cannot be read, or the author cancelled; nothing
    // has changed then.
    CountBoxResult count(const QString& linkedPath);

    // A count button's operation of the core (rollup.h), given the progress to report to.
    using Button = std::function<CountBoxResult(const Progress&)>;
    // Runs it as count() runs a document's count and answers what it came to. linkedPath names
    // the document in the progress display.
    CountBoxResult press(const Button& button, const QString& linkedPath);

    // How long a count runs before its progress shows, in milliseconds.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

private:
    QString programFolder_;
    QWidget* dialogParent_;
    int progressDelay_ = 400;
};

} // namespace inkhaven::wordcount
