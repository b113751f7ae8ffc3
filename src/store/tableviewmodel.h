#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace inkhaven::store {

class TableView;

// Shows chosen columns of a table view to Qt's lists and grids and follows the view's
// changes by its signals. Editable when constructed so; edits go into the view's edit buffer.
class TableViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableViewModel(TableView& view, const QStringList& columns, QObject* parent = nullptr);

    void setEditable(bool editable) { editable_ = editable; }
    void setHeaders(const QStringList& headers) { headers_ = headers; }
    TableView& view() const { return *view_; }
    // The view's column shown in a column of the model.
    QString field(int column) const { return columns_.value(column); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QPointer<TableView> view_;
    QStringList columns_;
    QList<int> columnIndexes_;
    QStringList headers_;
    bool editable_ = false;
};

} // namespace inkhaven::store
