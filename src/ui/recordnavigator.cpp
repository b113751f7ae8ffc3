/*
 * Builds a row of tool buttons that only raise signals: the four move buttons made at construction
 * raise moveRequested, buttons added by addActions raise actionRequested, and actionButton finds
 * one again by its object name. moveView turns a move into the matching TableView call.
 */
#include "ui/recordnavigator.h"

#include "store/tableview.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace inkhaven::ui {
namespace {

// The name becomes the button's object name, which actionButton looks up; the hint is both tooltip
// and accessible name.
struct ActionButton {
    const char* name;
    const char* hint;
    const char* text;
};
// In the order of RecordNavigator::Action.
constexpr ActionButton actionButtons[] = {
    {"Insert", "Insert record", "+"}, {"Delete", "Delete record", "\u2212"}, {"Edit", "Edit record", "\u25B2"},
    {"Post", "Post edit", "\u2713"},  {"Cancel", "Cancel edit", "\u2717"},   {"Refresh", "Refresh data", "\u21BB"},
};

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    setAccessibleName(QStringLiteral("Record navigator"));
    struct MoveButton {
        const char* name;
        const char* hint;
        Qt::ArrowType arrow;
        const char* text;
        Move move;
    };
    static constexpr MoveButton moves[] = {
        {"First", "First record", Qt::NoArrow, "|<", Move::First},
        {"Prior", "Prior record", Qt::LeftArrow, "", Move::Prior},
        {"Next", "Next record", Qt::RightArrow, "", Move::Next},
        {"Last", "Last record", Qt::NoArrow, ">|", Move::Last},
    };
    // Prior and Next show a Qt arrow and no text; First and Last have no arrow and show their
    // text.
    for (const MoveButton& m : moves) {
        QToolButton* button = addButton(QString::fromLatin1(m.name), QString::fromLatin1(m.hint), m.arrow);
        if (m.arrow == Qt::NoArrow)
            button->setText(QString::fromLatin1(m.text));
        // The move is copied into the lambda, so each button raises its own value.
        connect(button, &QToolButton::clicked, this, [this, move = m.move] { Q_EMIT moveRequested(move); });
    }
}

void RecordNavigator::addActions(std::initializer_list<Action> actions) {
    for (Action action : actions) {
        // The table is indexed by the enum's value, so action must be one of its six entries.
        const ActionButton& b = actionButtons[int(action)];
        QToolButton* button = addButton(QString::fromLatin1(b.name), QString::fromLatin1(b.hint), Qt::NoArrow);
        button->setText(QString::fromUtf8(b.text));
        connect(button, &QToolButton::clicked, this, [this, action] { Q_EMIT actionRequested(action); });
    }
}

QToolButton* RecordNavigator::actionButton(Action action) const {
    // Only direct children are searched, so a button of that name in a nested widget is not
    // returned; null when that action was never added.
    return findChild<QToolButton*>(QString::fromLatin1(actionButtons[int(action)].name), Qt::FindDirectChildrenOnly);
}

QToolButton* RecordNavigator::addButton(const QString& name, const QString& hint, Qt::ArrowType arrow) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    if (arrow != Qt::NoArrow)
        button->setArrowType(arrow);
    layout()->addWidget(button);
    return button;
}

bool moveView(store::TableView& view, RecordNavigator::Move move) {
    switch (move) {
    case RecordNavigator::Move::First:
        return view.first();
    case RecordNavigator::Move::Prior:
        return view.prior();
    case RecordNavigator::Move::Next:
        return view.next();
    case RecordNavigator::Move::Last:
        return view.last();
    }
    // Reached only by a value outside the four moves, which counts as no move.
    return false;
}

} // namespace inkhaven::ui
