#pragma once

#include "ui/filling.h"
#include "ui/recordnavigator.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QTableView;

namespace inkhaven::store {
class TableView;
class TableViewModel;
} // namespace inkhaven::store

namespace inkhaven::ui {

class Prompter;
class ViewNavigation;

// A grid over a table view with a navigator under it. The grid's highlighted row is the view's
// current row whoever moves it, and choosing a row in the grid moves the view (posting or
// dropping a pending edit as every move does). Cells are edited in place into the row's edit
// buffer; a value longer than its column holds is refused with a message, never cut. Ctrl+Delete
// in the grid deletes the row as the navigator's Delete does, after "Delete record?".
class TableGrid : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title; // the field name when empty
        int width = 0; // the grid's choice when 0
    };

    explicit TableGrid(Prompter& prompter, QWidget* parent = nullptr);
    ~TableGrid() override;

    // The navigator's buttons besides first, prior, next and last.
    void setNavigatorActions(std::initializer_list<RecordNavigator::Action> actions);
    // Shows view with these columns (every column of its table when none are given).
    void setView(store::TableView& view, const QList<Column>& columns = {});
    store::TableView* view() const;

    QTableView* grid() const { return grid_; }
    RecordNavigator* navigator() const { return navigator_; }
    ViewNavigation& navigation() const { return *navigation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followView();
    void choose(int row);

    Prompter& prompter_;
    QTableView* grid_;
    RecordNavigator* navigator_;
    ViewNavigation* navigation_;
    QPointer<store::TableViewModel> model_;
    QList<QMetaObject::Connection> viewConnections_;
    Filling following_;
};

} // namespace inkhaven::ui
