/*
 * Ties a QListView to a store::TableView through a one-column TableViewModel. The view's moves,
 * resets, inserts and removals call followView, which highlights the view's current row; clicks
 * and key releases in the list raise rowChosen for the page to act on. currentRecord says which
 * record a view's editors show.
 */
#include "ui/recordlist.h"

#include "ui/appearance.h"
#include "ui/listtextdelegate.h"

#include "store/tableview.h"
#include "store/tableviewmodel.h"

#include <QKeyEvent>
#include <QListView>

namespace inkhaven::ui {

// A closed view or one with no current row shows none; a row being inserted has no key yet, so it
// is New with key 0.
RecordIdentity currentRecord(const store::TableView& view) {
    if (!view.isOpen() || view.currentRow() < 0)
        return {};
    if (view.state() == store::TableView::State::Insert)
        return {RecordIdentity::Kind::New, 0};
    return {RecordIdentity::Kind::Stored, view.rowKey()};
}

RecordList::RecordList(QListView* list, store::TableView& view, const QString& column)
    : QObject(list), list_(list), view_(view), model_(new store::TableViewModel(view, {column}, this)) {
    list->setModel(model_);
    Appearance::markAsRecordList(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new ListTextDelegate(list));
    // Example: a 16-pixel font gives 18-pixel rows, so the list is at least 180 pixels plus its
    // frame twice.
    const int rowHeight = list->fontMetrics().height() + 2;
    list->setMinimumHeight(10 * rowHeight + 2 * list->frameWidth());
    list->installEventFilter(this);
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowChosen(index.row());
    });
    connect(&view, &store::TableView::currentRowChanged, this, &RecordList::followView);
    connect(&view, &store::TableView::resetDone, this, &RecordList::followView);
    connect(&view, &store::TableView::rowInserted, this, &RecordList::followView);
    connect(&view, &store::TableView::rowRemoved, this, &RecordList::followView);
    followView();
}

QListView* RecordList::list() const { return list_; }

void RecordList::followView() {
    // following_ stops a setCurrentIndex that leads back here; the index is set only when it
    // differs, so a row already highlighted is left alone.
    if (!list_ || following_.active())
        return;
    const Filling::Scope following(following_);
    const int row = view_.isOpen() ? view_.currentRow() : -1;
    if (row < 0)
        list_->setCurrentIndex(QModelIndex());
    else if (list_->currentIndex().row() != row)
        list_->setCurrentIndex(model_->index(row, 0));
}

bool RecordList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            // A release counts only for a key whose press this list saw, so the release of a Tab
            // pressed elsewhere chooses nothing; auto-repeats are ignored.
            if (event->type() == QEvent::KeyPress)
                keysPressed_.insert(key->key());
            else if (keysPressed_.remove(key->key()) && list_->currentIndex().isValid())
                Q_EMIT rowChosen(list_->currentIndex().row());
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the list forgets pressed keys, so a release after the focus returns chooses
        // nothing.
        keysPressed_.clear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace inkhaven::ui
