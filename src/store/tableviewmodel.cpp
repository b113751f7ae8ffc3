/*
 * Adapts a TableView to Qt's item model. Each model column maps by name to a view column, resolved
 * once at construction, and the rows are the view's rows in order. The constructor turns the
 * view's reset, insert and remove signals into the model's begin/end pairs, so the view must send
 * each "about to" signal before its matching done signal. Reads go through valueAt. Writes first
 * make the edited row the view's current row, then write into its edit buffer.
 */
#include "store/tableviewmodel.h"

#include "store/tableview.h"

namespace inkhaven::store {

TableViewModel::TableViewModel(TableView& view, const QStringList& columns, QObject* parent)
    : QAbstractTableModel(parent), view_(&view), columns_(columns) {
    // A name the table lacks maps to -1, which data() then passes to valueAt as the column.
    for (const auto& c : columns)
        columnIndexes_ << view.columnIndex(c);
    connect(&view, &TableView::aboutToReset, this, [this] { beginResetModel(); });
    connect(&view, &TableView::resetDone, this, [this] { endResetModel(); });
    connect(&view, &TableView::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&view, &TableView::rowInserted, this, [this](int) { endInsertRows(); });
    connect(&view, &TableView::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&view, &TableView::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(&view, &TableView::rowUpdated, this, [this](int row) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // valueChanged carries a view column, not a model one, so the whole current row is marked
    // changed.
    connect(&view, &TableView::valueChanged, this, [this](int) {
        const int row = view_->currentRow();
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int TableViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !view_ ? 0 : view_->rowCount();
}

int TableViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant TableViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !view_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariant value = view_->valueAt(index.row(), columnIndexes_.value(index.column(), -1));
    // A null value answers an empty string, so bound widgets show an empty cell.
    return value.isNull() ? QVariant(QString()) : value;
}

QVariant TableViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Headers past those set fall back to column names: with two headers and three columns, the
    // third shows its name.
    return section < headers_.size() ? headers_[section] : columns_.value(section);
}

Qt::ItemFlags TableViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || !view_ || role != Qt::EditRole || !index.isValid())
        return false;
    // Only the current row can be written, so the view moves first; a failed move (a pending edit
    // that could not be posted) refuses the write.
    if (view_->currentRow() != index.row() && !view_->moveTo(index.row()))
        return false;
    return view_->setValue(columns_.value(index.column()), value);
}

} // namespace inkhaven::store
