#pragma once

#include <QObject>
#include <QPointer>

class QListView;

namespace inkhaven::store {
class TableView;
class TableViewModel;
} // namespace inkhaven::store

namespace inkhaven::cast {

// Which record an editor shows: none, a stored row (by key) or the row being appended.
struct RecordIdentity {
    enum class Kind { None, Stored, New };
    Kind kind = Kind::None;
    qint64 key = 0;
    friend bool operator==(const RecordIdentity&, const RecordIdentity&) = default;
};
RecordIdentity currentRecord(const store::TableView& view);

// A list of one column of a view, ten rows high, whose highlighted row follows the view's
// current row. A click or a key release in the list asks for that row to be selected.
class RecordList : public QObject {
    Q_OBJECT
public:
    RecordList(QListView* list, store::TableView& view, const QString& column);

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
    bool following_ = false;
    bool keyPressed_ = false;
};

} // namespace inkhaven::cast
