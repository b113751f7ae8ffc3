#pragma once

#include <QWidget>

class QToolButton;

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {

// First, previous, next and last, as four buttons with their hints as accessible names.
// The page decides what a move does (usually: move its view, then show the row).
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Move { First, Prior, Next, Last };
    explicit RecordNavigator(QWidget* parent = nullptr);

Q_SIGNALS:
    void moveRequested(inkhaven::ui::RecordNavigator::Move move);

private:
    QToolButton* addButton(const QString& name, const QString& hint, Qt::ArrowType arrow, Move move);
};

// Moves view as the navigator button says; false when a pending edit could not be posted
// (the view then stays where it was and its lastError() says why).
bool moveView(store::TableView& view, RecordNavigator::Move move);

} // namespace inkhaven::ui
