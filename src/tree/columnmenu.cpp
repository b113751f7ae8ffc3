/*
 * Builds a pop-up menu whose commands are tool buttons standing in side-by-side columns inside one
 * widget, and gives it keyboard movement. makeColumnMenu turns each list of actions into a
 * vertical column of buttons, makes each button close the menu when triggered, and hands the same
 * grid of buttons to ColumnMenuKeys. That filter, a child of the menu, catches the menu's Show
 * event to focus a first enabled button, and each button's key presses to move the focus or click.
 * Movement skips disabled buttons and wraps around the grid.
 */
#include "tree/columnmenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace inkhaven::tree {
namespace {

// The keyboard in a column menu: the first command that can act has the focus when the menu
// opens; the arrows move between the commands that can act (up and down in a column, left and
// right between columns) and Return, Enter or Space chooses the one with the focus.
class ColumnMenuKeys : public QObject {
public:
    // columns_ holds the buttons in the same column and row order as the layout, which find and
    // nearest both index into.
    ColumnMenuKeys(QMenu* menu, QList<QList<QToolButton*>> columns) : QObject(menu), columns_(std::move(columns)) {
        menu->installEventFilter(this);
        for (const QList<QToolButton*>& column : std::as_const(columns_))
            for (QToolButton* button : column)
                button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the menu finish its own Show handling; the focus goes to the first
        // enabled button found stepping down from the top of the first column.
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched)) {
            if (QToolButton* first = nearest(0, 0, 0, 1))
                first->setFocus(Qt::PopupFocusReason);
            return false;
        }
        auto* button = qobject_cast<QToolButton*>(watched);
        // Only key presses on buttons of the grid are handled; every other event passes through
        // untouched.
        if (!button || event->type() != QEvent::KeyPress)
            return false;
        int column = 0;
        int row = 0;
        if (!find(button, column, row))
            return false;
        QToolButton* next = nullptr;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // A disabled command still swallows the key, so Return on it neither clicks nor
            // reaches the menu.
            if (button->isEnabled())
                button->click();
            return true;
        case Qt::Key_Down:
            next = nearest(column, row + 1, 0, 1);
            break;
        case Qt::Key_Up:
            next = nearest(column, row - 1, 0, -1);
            break;
        case Qt::Key_Right:
            next = nearest(column + 1, row, 1, 0);
            break;
        case Qt::Key_Left:
            next = nearest(column - 1, row, -1, 0);
            break;
        default:
            return false;
        }
        // With no enabled target the key is consumed anyway, so the menu does not act on it.
        if (next)
            next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    bool find(const QToolButton* button, int& column, int& row) const {
        for (column = 0; column < columns_.size(); ++column) {
            // QList::indexOf takes the element type, a non-const QToolButton pointer, hence the
            // cast.
            row = int(columns_[column].indexOf(const_cast<QToolButton*>(button)));
            if (row >= 0)
                return true;
        }
        return false;
    }
    // The first command that can act from (column, row) on, stepping down or up a column, or
    // across the columns to the nearest row that exists there.
    QToolButton* nearest(int column, int row, int columnStep, int rowStep) const {
        const int columns = int(columns_.size());
        // The cap ends the search when no enabled button is reached, answering nullptr after 64
        // steps.
        for (int tries = 0; tries < 64 && columns > 0; ++tries) {
            // The double modulo keeps a negative column in range: column -1 with 3 columns becomes
            // 2.
            column = (column % columns + columns) % columns;
            const QList<QToolButton*>& buttons = columns_[column];
            if (!buttons.isEmpty()) {
                const int rows = int(buttons.size());
                // Across columns the row is clamped to the new column's last row (row 4 entering a
                // 2-row column lands on row 1); within a column it wraps (Down from row 2 of 3
                // rows asks for row 3, which becomes row 0).
                row = columnStep != 0 ? std::clamp(row, 0, rows - 1) : (row % rows + rows) % rows;
                if (buttons[row]->isEnabled())
                    return buttons[row];
            }
            // A disabled button moves the search one row on; an empty column, or a search across
            // columns, moves it one column on, to the right when no column step is given.
            if (rowStep != 0 && !buttons.isEmpty())
                row += rowStep;
            else
                column += columnStep != 0 ? columnStep : 1;
        }
        return nullptr;
    }

    QList<QList<QToolButton*>> columns_;
};

} // namespace

// The menu is a child of parent; the panel, its buttons and the key filter are children of the
// menu, so deleting the menu removes them all.
QMenu* makeColumnMenu(const QList<QList<QAction*>>& columns, QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto* panel = new QWidget(menu);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(8);
    QList<QList<QToolButton*>> buttons;
    for (const QList<QAction*>& column : columns) {
        buttons.append(QList<QToolButton*>());
        auto* layout = new QVBoxLayout;
        layout->setSpacing(0);
        for (QAction* action : column) {
            auto* button = new QToolButton(panel);
            button->setDefaultAction(action);
            // An action named "copy" gives a button named "copyButton".
            button->setObjectName(action->objectName() + QStringLiteral("Button"));
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 12px;"));
            // The button's default action still triggers as usual; this only closes the menu
            // afterwards, as choosing a menu item would.
            QObject::connect(button, &QToolButton::triggered, menu, &QMenu::close);
            layout->addWidget(button);
            buttons.back() << button;
        }
        // The stretch keeps a shorter column's buttons at the top instead of spreading them over
        // the row's height.
        layout->addStretch();
        row->addLayout(layout);
    }
    // The whole panel is a single menu entry, so moving between commands by key is left to
    // ColumnMenuKeys.
    auto* item = new QWidgetAction(menu);
    item->setDefaultWidget(panel);
    menu->addAction(item);
    new ColumnMenuKeys(menu, buttons);
    return menu;
}

} // namespace inkhaven::tree
