#pragma once

#include "store/database.h"
#include "store/picklist.h"
#include "store/tableview.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <future>
#include <memory>
#include <vector>

namespace inkhaven::store {

// Owns the connection to the working database and every named table view, opens and closes
// them in their fixed order, keeps the pick lists and says when the current book changes.
class Workspace : public QObject {
    Q_OBJECT
public:
    static constexpr const char* databaseFileName = "inkhavendata.mdb";
    static constexpr const char* databaseKey = "tobremuvafoxid";

    explicit Workspace(QObject* parent = nullptr);
    ~Workspace() override;

    // The program folder, with its trailing separator.
    void setProgramFolder(const QString& folder);
    QString programFolder() const { return programFolder_; }
    QString databasePath() const;

    // Opens the connection on a thread of its own, so that the key derivation (the slow part of
    // opening) runs while the caller builds the window; open() waits for it and goes on from there.
    void openInBackground();
    // Opens the connection, then connectTables and loadlist. False with lastError() on failure;
    // the views then stay closed.
    bool open();
    // disconnectTables, then closes the connection. Unsaved edits are dropped.
    void close();
    bool isOpen() const { return db_.isOpen() && book_->isOpen(); }
    QString lastError() const { return lastError_; }

    bool connectTables();
    void disconnectTables();
    void loadlist();

    // Filters the scene view to one book (filtering off, the filter set, filtering on, with the
    // scenes read once). Until it is first set, the view shows no book's scenes.
    void setSectionFilter(const QVariant& bookIdx);

    QStringList pickList(PickList list) const { return pickLists_[std::size_t(list)]; }
    void setPickList(PickList list, const QStringList& items);
    // Refills the pick lists of the current book: character nick names and plot codes.
    void loadBookPickLists();

    Database& database() { return db_; }

    TableView& book() { return *book_; }
    TableView& ddlist() { return *ddlist_; }
    TableView& character() { return *character_; }
    TableView& plot() { return *plot_; }
    TableView& subplot() { return *subplot_; }
    TableView& setting() { return *setting_; }
    TableView& chapterx() { return *chapterx_; }
    TableView& srcChapter() { return *srcChapter_; }
    TableView& sectionall() { return *sectionall_; }
    TableView& srcSection() { return *srcSection_; }
    TableView& sectionplot() { return *sectionplot_; }
    TableView& sectionplotbook() { return *sectionplotbook_; }
    TableView& sectionChar() { return *sectionChar_; }
    TableView& sectionCharbook() { return *sectionCharbook_; }
    TableView& bookSectionchar() { return *bookSectionchar_; }
    TableView& ideas() { return *ideas_; }
    TableView& ideaCategory() { return *ideaCategory_; }
    TableView& config() { return *config_; }
    // Every view in the order connectTables opens them (sectionplotbook last; it is not opened).
    const std::vector<TableView*>& views() const { return order_; }

Q_SIGNALS:
    void pickListChanged(inkhaven::store::PickList list, const QStringList& items);
    // The current row of the book view moved (or its book was reloaded).
    void currentBookChanged();
    void opened();
    void closed();

private:
    TableView* makeView(const char* name, const char* table);

    Database db_;
    // The connection being opened by openInBackground().
    std::future<std::unique_ptr<Database>> opening_;
    QString programFolder_;
    QString lastError_;
    std::array<QStringList, pickListCount> pickLists_;

    TableView* book_;
    TableView* ddlist_;
    TableView* character_;
    TableView* plot_;
    TableView* subplot_;
    TableView* setting_;
    TableView* chapterx_;
    TableView* srcChapter_;
    TableView* sectionall_;
    TableView* srcSection_;
    TableView* sectionplot_;
    TableView* sectionplotbook_;
    TableView* sectionChar_;
    TableView* sectionCharbook_;
    TableView* bookSectionchar_;
    TableView* ideas_;
    TableView* ideaCategory_;
    TableView* config_;
    std::vector<TableView*> order_;
};

// The pick lists that loadlist fills from Listdata, with their source columns.
struct PickListSource {
    PickList list;
    const char* column;
};
const std::vector<PickListSource>& listdataPickLists();

} // namespace inkhaven::store
