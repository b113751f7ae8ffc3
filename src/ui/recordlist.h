#pragma once

#include "ui/filling.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class QListView;

namespace inkhaven::store {
class TableView;
class TableViewModel;
} // namespace inkhaven::store

namespace inkhaven::ui {

// Which record editors show: none, a stored row (by key) or the row being appended.
struct RecordIdentity {
    enum class Kind { None, Stored, New };
    Kind kind = Kind::None;
    qint64 key = 0;
    friend bool operator==(const RecordIdentity&, const RecordIdentity&) = default;
};
RecordIdentity currentRecord(const store::TableView& view);

// A list of one column of a view, ten rows high, whose highlighted row follows the view's
// current row. A click, or the release of a key that was pressed in the list, asks for the row
// under the list's cursor to be selected; the release of the Tab that brought the focus here
// is no choice.
class RecordList : public QObject {
    Q_OBJECT
public:
    RecordList(QListView* list, store::TableView& view, const QString& column);

    QListView* list() const;
    // Highlights the view's current row again (after a choice the view could not follow).
    void followView();

Q_SIGNALS:
    void rowChosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QListView> list_;
    store::TableView& view_;
    store::TableViewModel* model_;
    Filling following_;
    QSet<int> keysPressed_;
};

} // namespace inkhaven::ui
