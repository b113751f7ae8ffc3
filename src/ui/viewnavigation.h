#pragma once

#include "store/tableview.h"
#include "ui/recordnavigator.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace inkhaven::ui {

class Prompter;

// Runs a navigator straight on a table view, as a grid's navigator does: the moves move the
// view, the actions insert, delete (after "Delete record?"), edit, post, cancel or read the
// rows again. A failure is said by the view itself; the navigation only stops.
class ViewNavigation : public QObject {
    Q_OBJECT
public:
    ViewNavigation(RecordNavigator* navigator, Prompter& prompter, QObject* parent = nullptr);

    void setView(store::TableView* view);
    store::TableView* view() const { return view_; }
    // Asked before any move or action; false stops it (the caller has said why). Editors that
    // hold text not written into the row yet write it here.
    void setBeforeAction(std::function<bool()> check) { beforeAction_ = std::move(check); }

    bool move(RecordNavigator::Move move);
    bool act(RecordNavigator::Action action);
    // Asks "Delete record?", then deletes the view's current row.
    bool deleteRecord();

Q_SIGNALS:
    // Cancel was pressed: editors drop what they hold.
    void cancelled();

private:
    QPointer<store::TableView> view_;
    Prompter& prompter_;
    std::function<bool()> beforeAction_;
};

} // namespace inkhaven::ui
