/*
 * Shows a store table view in a QTableView with a record navigator under it, and keeps the grid
 * and the view in step both ways. setView builds a fresh TableViewModel for the chosen fields and
 * hands the view to the navigator's ViewNavigation. It also ties the view's row signals to
 * followView, which moves the grid's current cell onto the view's current row. Row changes made in
 * the grid go through choose, which moves the view, and the following_ guard stops the two from
 * feeding each other. A delegate refuses cell text longer than its column's maxLength before it
 * reaches the model, and an event filter turns Ctrl+Delete into the navigator's delete.
 */
#include "ui/tablegrid.h"

#include "store/schema.h"
#include "store/tableview.h"
#include "store/tableviewmodel.h"
#include "tree/textlength.h"
#include "ui/prompter.h"
#include "ui/viewnavigation.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace inkhaven::ui {
namespace {

// Writes what the author typed into a cell, unless it does not fit the column.
class LengthCheckingDelegate : public QStyledItemDelegate {
public:
    LengthCheckingDelegate(Prompter& prompter, QObject* parent) : QStyledItemDelegate(parent), prompter_(prompter) {}

    // Only a string read from a TableViewModel is checked; any other model or value type goes
    // straight to the base class. A refused text returns before the base call, so the model keeps
    // its old value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* viewModel = qobject_cast<store::TableViewModel*>(model);
        // The editor's user property is its value property, whatever kind of editor the delegate
        // made, so this one read covers them all.
        const QVariant value = editor->property(editor->metaObject()->userProperty().name());
        if (viewModel && value.typeId() == QMetaType::QString) {
            const QString field = viewModel->field(index.column());
            const store::ColumnDef* column = viewModel->view().table().column(field);
            const QString text = value.toString();
            // A maxLength of 0 or less means no limit. With maxLength 10 and a text whose
            // storedLength is 12, the message gives 10 and 12 and nothing is written.
            if (column && column->maxLength > 0 && tree::storedLength(text) > column->maxLength) {
                prompter_.information(Prompter::Tone::Refusal,
                                      QStringLiteral("\"%1\" holds at most %2 characters; this text has %3. "
                                                     "Please shorten it.")
                                          .arg(viewModel->headerData(index.column(), Qt::Horizontal).toString())
                                          .arg(column->maxLength)
                                          .arg(tree::storedLength(text)));
                return;
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Prompter& prompter_;
};

} // namespace

TableGrid::TableGrid(Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter), grid_(new QTableView(this)), navigator_(new RecordNavigator(this)),
      navigation_(new ViewNavigation(navigator_, prompter, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Parented to grid_, so the grid deletes the delegate along with itself.
    grid_->setItemDelegate(new LengthCheckingDelegate(prompter, grid_));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Each row is the font's height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    QFont titleFont = grid_->horizontalHeader()->font();
    titleFont.setBold(true);
    grid_->horizontalHeader()->setFont(titleFont);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Lets eventFilter see the grid's key presses before the grid acts on them.
    grid_->installEventFilter(this);
}

TableGrid::~TableGrid() = default;

void TableGrid::setNavigatorActions(std::initializer_list<RecordNavigator::Action> actions) {
    navigator_->addActions(actions);
}

store::TableView* TableGrid::view() const { return navigation_->view(); }

void TableGrid::setView(store::TableView& view, const QList<Column>& columns) {
    // Connections to a previous view are dropped first, so that view's signals no longer move this
    // grid.
    for (const auto& c : viewConnections_)
        disconnect(c);
    viewConnections_.clear();
    QStringList fields, titles;
    // With no columns given, every column of the table is shown, titled by its field name, and the
    // width loop below does nothing.
    if (columns.isEmpty()) {
        for (const store::ColumnDef& c : view.table().columns)
            fields << c.name;
        titles = fields;
    }
    for (const Column& c : columns) {
        fields << c.field;
        titles << (c.title.isEmpty() ? c.field : c.title);
    }
    auto* model = new store::TableViewModel(view, fields, this);
    model->setHeaders(titles);
    model->setEditable(true);
    // The old model is deleted only after the grid holds the new one, so the grid never points at
    // a freed model; the QPointer reads null if the old model is already gone.
    QPointer<store::TableViewModel> old = model_;
    model_ = model;
    grid_->setModel(model);
    delete old;
    // Widths go by position in columns; a width of 0 leaves the grid's default.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            grid_->setColumnWidth(i, columns[i].width);
    navigation_->setView(&view);
    // While following_ is active the grid is being moved to match the view, so that change is not
    // sent back to the view as a move.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!following_.active() && current.isValid())
            choose(current.row());
    });
    viewConnections_ << connect(&view, &store::TableView::currentRowChanged, this, &TableGrid::followView)
                     << connect(&view, &store::TableView::resetDone, this, &TableGrid::followView)
                     << connect(&view, &store::TableView::rowInserted, this, &TableGrid::followView)
                     << connect(&view, &store::TableView::rowRemoved, this, &TableGrid::followView);
    // Puts the grid on the view's current row at once.
    followView();
}

void TableGrid::choose(int row) {
    store::TableView* view = navigation_->view();
    // Choosing the row the view already stands on does nothing, so no post or drop of a pending
    // edit happens.
    if (!view || !view->isOpen() || row == view->currentRow())
        return;
    // A pending edit the view could not store keeps it where it was (and it said why).
    if (!view->moveTo(row))
        followView();
}

void TableGrid::followView() {
    store::TableView* view = navigation_->view();
    if (!model_ || !view || following_.active())
        return;
    // Held for the rest of this call, so the currentRowChanged that setCurrentIndex raises does
    // not call choose.
    const Filling::Scope following(following_);
    const int row = view->isOpen() ? view->currentRow() : -1;
    // A closed view gives -1. A row the model does not have, such as -1 or one past its last row,
    // leaves the grid with no current cell.
    if (row < 0 || row >= model_->rowCount()) {
        grid_->selectionModel()->clearCurrentIndex();
        return;
    }
    // The column the author stood in is kept: from cell (2,3), a view moving to row 4 gives (4,3).
    // With no current cell, column 0 is used.
    const int column = qMax(0, grid_->currentIndex().column());
    if (grid_->currentIndex().row() != row)
        grid_->selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::ClearAndSelect);
}

bool TableGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl on its own counts, so Ctrl+Shift+Delete passes on to the grid. The key is
        // consumed even when the delete is refused.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            navigation_->deleteRecord();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace inkhaven::ui
