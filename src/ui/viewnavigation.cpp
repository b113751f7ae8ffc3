/*
 * Connects a navigator's move and action requests to a store table view. Each request first checks
 * for an open view and then passes through beforeAction_.
 */
#include "ui/viewnavigation.h"

#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "ui/prompter.h"

namespace inkhaven::ui {

ViewNavigation::ViewNavigation(RecordNavigator* navigator, Prompter& prompter, QObject* parent)
    : QObject(parent), prompter_(prompter) {
    connect(navigator, &RecordNavigator::moveRequested, this, &ViewNavigation::move);
    connect(navigator, &RecordNavigator::actionRequested, this, &ViewNavigation::act);
}

void ViewNavigation::setView(store::TableView* view) { view_ = view; }

bool ViewNavigation::move(RecordNavigator::Move move) {
    // A missing or closed view, or a beforeAction_ that answers false, stops the move before
    // moveView is reached.
    if (!view_ || !view_->isOpen() || (beforeAction_ && !beforeAction_()))
        return false;
    return moveView(*view_, move);
}

bool ViewNavigation::act(RecordNavigator::Action action) {
    using A = RecordNavigator::Action;
    if (!view_ || !view_->isOpen())
        return false;
    // Cancel is handled before beforeAction_, so a check that writes pending text can never block
    // dropping it.
    if (action == A::Cancel) {
        view_->cancel();
        Q_EMIT cancelled();
        return true;
    }
    if (beforeAction_ && !beforeAction_())
        return false;
    bool done = false;
    switch (action) {
    case A::Insert:
        done = view_->append();
        break;
    case A::Delete:
        // Delete answers with deleteRecord's result, which asks the author first.
        return deleteRecord();
    case A::Edit:
        done = view_->edit();
        break;
    case A::Post:
        done = view_->post();
        break;
    case A::Cancel:
        break;
    case A::Refresh:
        done = store::refreshtable(*view_);
        break;
    }
    return done;
}

bool ViewNavigation::deleteRecord() {
    // With no current row there is nothing to ask about. Called directly, as the grid's
    // Ctrl+Delete does, this runs without beforeAction_.
    if (!view_ || !view_->isOpen() || view_->currentRow() < 0)
        return false;
    if (!prompter_.confirm(Prompter::Tone::Information, QStringLiteral("Delete record?")))
        return false;
    return view_->remove();
}

} // namespace inkhaven::ui
