#pragma once

#include "store/database.h"
#include "store/picklist.h"
#include "store/tableview.h"
#include "tree/codetree.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>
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
    // Opens the connection, then connectTables and the Listdata pick lists (the current book's
    // are read when it is selected, or when asked for first). False with lastError() on failure
    // (said through databaseFailed as well); the views then stay closed.
    bool open();
    // disconnectTables, then closes the connection. Unsaved edits are dropped.
    void close();
    // Runs step between closing every view and opening them again as close() and open() do
    // (unsaved edits dropped, both trees emptied, closed and opened said), for reading the
    // database file as a whole. With no transaction open the file holds every change (the
    // rollback journal keeps none), so the connection stays open and reopening costs no key
    // derivation nor checks; otherwise it is closed for the step and opened again. False, with
    // lastError(), when the views could not be opened again.
    [[nodiscard]] bool withViewsClosed(const std::function<void()>& step);
    bool isOpen() const { return db_.isOpen() && book_->isOpen(); }
    QString lastError() const { return lastError_; }

    bool connectTables();
    void disconnectTables();
    void loadlist();

    // Filters the scene view to one book (filtering off, the filter set, filtering on, with the
    // scenes read once). Until it is first set, the view shows no book's scenes.
    void setSectionFilter(const QVariant& bookIdx);

    QStringList pickList(PickList list) const;
    void setPickList(PickList list, const QStringList& items);
    // Refills the pick lists of the current book: character nick names and plot codes.
    void loadBookPickLists();

    // Selecting a book: the current row of the book view becomes the book of the whole
    // program. The data steps, in this order: an unsaved edit of the row is dropped; with no
    // book, nothing more (false). Then bookShowing (the Book page fills its editors), the
    // book's pick lists (cast names, plot codes) refilled, statisticsRecount, the chapter view
    // read again, the scene view narrowed to the book, both trees read from the row (a damaged
    // text said by storedTreeDamaged at this point; see setTreeReadsDeferred), and bookSelected.
    bool selectBook();
    // Before another book becomes current (chosen, begun, or the projects loaded anew), whoever
    // shows typing that the change would drop settles it through the check the window sets:
    // false when the author stays (the book does not change). True without a check.
    void setBookChangeCheck(std::function<bool()> check) { bookChangeCheck_ = std::move(check); }
    [[nodiscard]] bool mayChangeBook() { return !bookChangeCheck_ || bookChangeCheck_(); }
    // Rows being edited whose changes closing the views would drop (a new book with only its
    // title typed, say): the window's close and the project files settle them first.
    bool hasUnpostedEdits() const;
    // Posts each of them, the book through saveBook; false at the first refusal, which its
    // view says.
    [[nodiscard]] bool postEdits();
    void cancelEdits();
    // Saving the current book: posts the row (false when it refuses; the view says why and the
    // row stays in editing), then statisticsRecount, the chapter view read again, both trees
    // read from the row, and bookSaved. A new book's scenes are those with its new key.
    [[nodiscard]] bool saveBook();
    // After the last book has gone: both trees are emptied and the statistics recounted, so
    // nothing of a deleted book stays on show.
    void forgetBook();
    // Something the statistics count changed (a cast row, a deleted chapter): they recount.
    void requestStatisticsRecount() { Q_EMIT statisticsRecount(); }

    // The current book's key: its idx, 0 for a new book not saved yet, -1 when there is none.
    qint64 currentBookKey() const;

    // The two trees of the current book, each read from its stored tree text in the book row:
    // the plot tree (`treeplot`) and the chapter and scene tree (`treeplotsection`).
    enum class BookTree { Plot, Chapters };
    static QString treeColumn(BookTree which);
    tree::CodeTree& tree(BookTree which) {
        readTreeIfDeferred(which);
        return *trees_[size_t(which)].tree;
    }
    tree::CodeTree& plotTree() { return tree(BookTree::Plot); }
    tree::CodeTree& chapterTree() { return tree(BookTree::Chapters); }
    // Reads the current book's stored text into the tree (an empty tree without a book). A text
    // that cannot be read completely leaves the nodes before the bad line: the error is said by
    // storedTreeDamaged and answered, and the tree counts as damaged until the author agrees to
    // store the part shown (acceptDamagedTree) or it is read again.
    std::optional<QString> loadTree(BookTree which);
    bool isTreeDamaged(BookTree which) {
        readTreeIfDeferred(which);
        return trees_[size_t(which)].damaged;
    }
    void acceptDamagedTree(BookTree which) {
        readTreeIfDeferred(which);
        trees_[size_t(which)].damaged = false;
    }
    // Start-up shows the window before it reads the current book's two trees, the largest texts
    // of the database: while deferred, a selection leaves them unread, to be read (and a damaged
    // one said) when anything asks for one, or by readDeferredTrees().
    void setTreeReadsDeferred(bool deferred) { treeReadsDeferred_ = deferred; }
    void readDeferredTrees();
    // Whether the tree was read for the book that is current now (a book made since, or one
    // moved to without being selected, has not had its tree read); with no book, whether the
    // tree was read for none.
    bool treeShowsCurrentBook(BookTree which) const;
    // Writes the tree's text into the current book row and posts it, with any other change of
    // the row still pending. False, storing nothing, when the tree is not the current book's;
    // false when the row refuses (the book view says why).
    [[nodiscard]] bool storeTree(BookTree which);
    // Stores text as the tree's stored form, as storeTree does: the text of the tree as a change
    // being written will leave it (CodeTree::textWithout), so the tree changes only once stored.
    [[nodiscard]] bool storeTreeText(BookTree which, const QString& text);

    Database& database() { return db_; }
    // Says a failure of a statement run outside the views (a transaction, a bulk delete).
    void reportFailure(const QString& error);
    // Runs a write of several rows in one transaction, whole or not at all: false, with the
    // database as it was, when write answers false or the transaction fails. A view says its own
    // failure; those of the transaction are said here. The views are not read again.
    [[nodiscard]] bool writeWhole(const std::function<bool()>& write);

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
    // A view or an operation of the core failed with the database layer's text. The window
    // shows it; callers only act on the failed result.
    void databaseFailed(const QString& error);
    // The steps of selectBook and saveBook that belong to other parts of the program.
    void bookShowing();
    void bookSelected();
    void bookSaved();
    // The character statistics and the Book Schedule chart read their figures again.
    void statisticsRecount();
    // A stored tree text could not be read completely (see loadTree).
    void storedTreeDamaged(inkhaven::store::Workspace::BookTree which, const QString& error);

private:
    TableView* makeView(const char* name, const char* table);
    // What open() does once the connection is open, and close() after disconnectTables.
    bool openViews();
    void forgetViews();
    void loadListdataPickLists();
    void loadBookTrees();
    // Reads the tree of bookKey's row into the tree, saying a damaged text.
    std::optional<QString> readTree(BookTree which);
    void readTreeIfDeferred(BookTree which) {
        if (trees_[size_t(which)].deferred)
            readTree(which);
    }
    void rereadChapters();

    Database db_;
    // The connection being opened by openInBackground().
    std::future<std::unique_ptr<Database>> opening_;
    QString programFolder_;
    QString lastError_;
    mutable std::array<QStringList, pickListCount> pickLists_;
    // The current book's pick lists are not read yet (the views are open, no book selected).
    mutable bool bookPickListsUnread_ = false;
    // The current book's pick lists have been asked for (a control offers them), so a selection
    // reads them at once and says they changed.
    mutable bool bookPickListsShown_ = false;
    std::function<bool()> bookChangeCheck_;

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

    struct BookTreeState {
        tree::CodeTree* tree = nullptr;
        qint64 bookKey = -1; // the book it was read for; -1 for none
        bool damaged = false;
        bool deferred = false; // selected for bookKey, not read yet
    };
    std::array<BookTreeState, 2> trees_;
    bool treeReadsDeferred_ = false;
};

// The pick lists that loadlist fills from Listdata, with their source columns.
struct PickListSource {
    PickList list;
    const char* column;
};
const std::vector<PickListSource>& listdataPickLists();

} // namespace inkhaven::store
