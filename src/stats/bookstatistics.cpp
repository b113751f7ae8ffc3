#include "stats/bookstatistics.h"

#include "store/workspace.h"

namespace inkhaven::stats {

BookStatistics::BookStatistics(store::Workspace& workspace, QObject* parent) : QObject(parent), workspace_(workspace) {}

std::optional<qint64> BookStatistics::currentBook() const {
    store::TableView& book = workspace_.book();
    if (!workspace_.isOpen() || book.isEmpty())
        return std::nullopt;
    // A book being created has no key yet, so nothing of the database belongs to it.
    const QVariant idx = book.value(QStringLiteral("idx"));
    if (idx.isNull())
        return std::nullopt;
    return idx.toLongLong();
}

template <typename Rows> bool BookStatistics::rebuild(QString (*fill)(store::Database&, qint64, Rows&), Rows& rows) {
    const std::optional<qint64> book = currentBook();
    if (book)
        lastError_ = fill(workspace_.database(), *book, rows);
    else {
        rows.clear();
        lastError_.clear();
    }
    return lastError_.isEmpty();
}

bool BookStatistics::chaptermemset() {
    const bool ok = rebuild(&stats::chaptermemset, schedule_);
    Q_EMIT scheduleChanged();
    return ok;
}

bool BookStatistics::charrecount() {
    const bool ok = rebuild(&stats::charrecount, characters_);
    Q_EMIT charactersChanged();
    return ok;
}

bool BookStatistics::plotrecount() {
    const bool ok = rebuild(&stats::plotrecount, plots_);
    Q_EMIT plotsChanged();
    return ok;
}

bool BookStatistics::rebuildAll() {
    // All three run even after a failure, so no chart is left showing another book; the first
    // failure is the one reported.
    QString firstError;
    for (bool (BookStatistics::*step)() :
         {&BookStatistics::chaptermemset, &BookStatistics::charrecount, &BookStatistics::plotrecount})
        if (!(this->*step)() && firstError.isEmpty())
            firstError = lastError_;
    lastError_ = firstError;
    return firstError.isEmpty();
}

} // namespace inkhaven::stats
