#pragma once

#include <QWidget>

#include <initializer_list>

class QToolButton;

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {

// First, previous, next and last, as four buttons with their hints as accessible names, and
// after them the editing buttons a navigator over a grid may have.
// The page decides what a move or an action does (usually: move its view, then show the row).
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Move { First, Prior, Next, Last };
    enum class Action { Insert, Delete, Edit, Post, Cancel, Refresh };
    explicit RecordNavigator(QWidget* parent = nullptr);

    // Adds buttons for these actions, in this order, after the moves.
    void addActions(std::initializer_list<Action> actions);
    QToolButton* actionButton(Action action) const;

Q_SIGNALS:
    void moveRequested(inkhaven::ui::RecordNavigator::Move move);
    void actionRequested(inkhaven::ui::RecordNavigator::Action action);

private:
    QToolButton* addButton(const QString& name, const QString& hint, Qt::ArrowType arrow);
};

// Moves view as the navigator button says; false when a pending edit could not be posted
// (the view then stays where it was and its lastError() says why).
bool moveView(store::TableView& view, RecordNavigator::Move move);

} // namespace inkhaven::ui
