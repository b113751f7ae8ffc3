#include "ui/recordnavigator.h"

#include "store/tableview.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace inkhaven::ui {

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    setAccessibleName(QStringLiteral("Record navigator"));
    addButton(QStringLiteral("First"), QStringLiteral("First record"), Qt::NoArrow, Move::First)->setText(QStringLiteral("|<"));
    addButton(QStringLiteral("Prior"), QStringLiteral("Prior record"), Qt::LeftArrow, Move::Prior);
    addButton(QStringLiteral("Next"), QStringLiteral("Next record"), Qt::RightArrow, Move::Next);
    addButton(QStringLiteral("Last"), QStringLiteral("Last record"), Qt::NoArrow, Move::Last)->setText(QStringLiteral(">|"));
}

QToolButton* RecordNavigator::addButton(const QString& name, const QString& hint, Qt::ArrowType arrow, Move move) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    if (arrow != Qt::NoArrow)
        button->setArrowType(arrow);
    layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, move] { Q_EMIT moveRequested(move); });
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
    return false;
}

} // namespace inkhaven::ui
