#include "store/workspace.h"

#include "store/commatext.h"
#include "store/indexes.h"
#include "store/viewfunctions.h"

#include <QDir>

#include <algorithm>

namespace inkhaven::store {

const std::vector<PickListSource>& listdataPickLists() {
    static const std::vector<PickListSource> sources = {
        {PickList::BookType, "booktype"},     {PickList::Genre, "genre"},       {PickList::Gender, "gender"},
        {PickList::Special, "special"},       {PickList::Weather, "weather"},   {PickList::Mood, "mood"},
        {PickList::Genotype, "genotype"},     {PickList::BodyType, "bodytype"}, {PickList::Education, "education"},
        {PickList::Occupation, "occupation"}, {PickList::FaceType, "facetype"}, {PickList::Height, "height"},
        {PickList::HairType, "hairtype"},     {PickList::Role, "role"},         {PickList::LocationType, "location"},
    };
    return sources;
}

Workspace::Workspace(QObject* parent) : QObject(parent) {
    book_ = makeView("book", "book");
    ddlist_ = makeView("ddlist", "Listdata");
    character_ = makeView("character", "chars");
    chapterx_ = makeView("chapterx", "chapter");
    plot_ = makeView("plot", "Plot");
    sectionChar_ = makeView("section_char", "section_char");
    sectionCharbook_ = makeView("section_charbook", "section_char");
    bookSectionchar_ = makeView("book_sectionchar", "section_char");
    sectionplot_ = makeView("sectionplot", "sectionx");
    subplot_ = makeView("Subplot", "Plot");
    sectionall_ = makeView("sectionall", "sectionx");
    setting_ = makeView("setting", "setting");
    ideas_ = makeView("Ideas", "Ideas");
    ideaCategory_ = makeView("idea_category", "idea_category");
    srcChapter_ = makeView("src_chapter", "chapter");
    srcSection_ = makeView("src_section", "sectionx");
    config_ = makeView("config", "config");
    sectionplotbook_ = new TableView(db_, QStringLiteral("sectionplotbook"), QStringLiteral("sectionx"), this);
    connect(sectionplotbook_, &TableView::failed, this, &Workspace::databaseFailed);

    const QStringList bookIdx{QStringLiteral("idx")};
    character_->setMaster(book_, {QStringLiteral("bookID")}, bookIdx);
    plot_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    subplot_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    setting_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    chapterx_->setMaster(book_, {QStringLiteral("bookID")}, bookIdx);
    srcChapter_->setMaster(book_, {QStringLiteral("bookID")}, bookIdx);
    srcSection_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    sectionplot_->setMaster(plot_, {QStringLiteral("BookID"), QStringLiteral("plotcode")},
                            {QStringLiteral("BookID"), QStringLiteral("plotcode")});
    sectionplotbook_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    sectionChar_->setMaster(sectionall_, {QStringLiteral("SectionID")}, bookIdx);
    sectionCharbook_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    bookSectionchar_->setMaster(book_, {QStringLiteral("BookID")}, bookIdx);
    // Until a book is selected the scene view shows no book's scenes, rather than every
    // book's: nothing may show or read scenes before there is a current book.
    sectionall_->setFilter(QStringLiteral("bookID"), QVariant());
    sectionall_->setFiltered(true);

    // Each book row carries its two stored trees, the largest texts of the database; only the
    // current book's are read, when it is selected.
    book_->setDeferredColumns({treeColumn(BookTree::Plot), treeColumn(BookTree::Chapters)});
    connect(book_, &TableView::currentRowChanged, this, &Workspace::currentBookChanged);

    for (BookTreeState& state : trees_)
        state.tree = new tree::CodeTree(this);

    // A node's text is a record's code: a stored line longer than any code column holds is
    // damage, never laid out (one line of megabytes would freeze the window). Plot trees keep
    // the same bound as chapter trees, so that no tree text stored before is turned away for a
    // text its node could show.
    const int longestCode = std::max(schemaTable(QStringLiteral("chapter"))->column(QStringLiteral("no"))->maxLength,
                                     schemaTable(QStringLiteral("sectionx"))->column(QStringLiteral("no"))->maxLength);
    for (BookTreeState& state : trees_)
        state.tree->setMaxTextLength(longestCode);
}

Workspace::~Workspace() { close(); }

TableView* Workspace::makeView(const char* name, const char* table) {
    auto* view = new TableView(db_, QString::fromLatin1(name), QString::fromLatin1(table), this);
    order_.push_back(view);
    connect(view, &TableView::failed, this, &Workspace::databaseFailed);
    return view;
}

void Workspace::setProgramFolder(const QString& folder) {
    programFolder_ = QDir::fromNativeSeparators(folder);
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
}

QString Workspace::databasePath() const { return programFolder_ + QLatin1String(databaseFileName); }

void Workspace::openInBackground() {
    if (opening_.valid())
        return;
    opening_ = std::async(std::launch::async, [path = databasePath()] {
        auto db = std::make_unique<Database>();
        db->open(path, QString::fromLatin1(databaseKey));
        return db;
    });
}

bool Workspace::open() {
    std::unique_ptr<Database> pending = opening_.valid() ? opening_.get() : nullptr;
    close();
    lastError_.clear();
    if (pending && pending->isOpen() && pending->path() == databasePath()) {
        db_.takeOver(*pending);
    } else if (!db_.open(databasePath(), QString::fromLatin1(databaseKey))) {
        lastError_ = db_.lastError();
        reportFailure(lastError_);
        return false;
    }
    // A database made before the program kept indexes gets them once; one that cannot be
    // written opens without them.
    addMissingIndexes(db_);
    if (!openViews()) {
        db_.close();
        return false;
    }
    return true;
}

bool Workspace::openViews() {
    // A view that cannot be opened says its own failure.
    if (!connectTables()) {
        disconnectTables();
        return false;
    }
    loadListdataPickLists();
    // Reading a book's lists leaves its character and plot views at their end; they stand there
    // now, before their rows are read, and the lists themselves are read with the selection.
    for (TableView* view : {character_, plot_}) {
        [[maybe_unused]] const bool moved = view->moveToEnd();
    }
    bookPickListsUnread_ = true;
    Q_EMIT opened();
    return true;
}

void Workspace::close() {
    const bool wasOpen = db_.isOpen();
    disconnectTables();
    db_.close();
    if (wasOpen)
        forgetViews();
}

void Workspace::forgetViews() {
    // Nothing of the closed database stays on show.
    for (BookTreeState& state : trees_) {
        state.tree->clear();
        state.bookKey = -1;
        state.damaged = false;
        state.deferred = false;
    }
    Q_EMIT closed();
}

namespace {
bool holdsUnpostedEdit(const TableView* view) { return view->isOpen() && view->isEditing() && view->isModified(); }
} // namespace

bool Workspace::hasUnpostedEdits() const { return std::any_of(order_.begin(), order_.end(), holdsUnpostedEdit); }

bool Workspace::postEdits() {
    for (TableView* view : order_)
        if (holdsUnpostedEdit(view) && !(view == book_ ? saveBook() : view->post()))
            return false;
    return true;
}

void Workspace::cancelEdits() {
    for (TableView* view : order_)
        if (view->isOpen() && view->isEditing())
            view->cancel();
}

bool Workspace::withViewsClosed(const std::function<void()>& step) {
    if (!db_.isOpen() || db_.inTransaction()) {
        close();
        step();
        return open();
    }
    disconnectTables();
    forgetViews();
    step();
    lastError_.clear();
    return openViews();
}

bool Workspace::connectTables() {
    for (TableView* view : order_) {
        if (!view->open()) {
            lastError_ = view->lastError();
            return false;
        }
    }
    return true;
}

void Workspace::disconnectTables() {
    for (TableView* view : order_)
        view->close();
    sectionplotbook_->close();
}

void Workspace::reportFailure(const QString& error) { Q_EMIT databaseFailed(error); }

bool Workspace::writeWhole(const std::function<bool()>& write) {
    Transaction transaction(db_);
    if (!transaction.isActive()) {
        reportFailure(db_.lastError());
        return false;
    }
    if (!write())
        return false;
    if (!transaction.commit()) {
        reportFailure(db_.lastError());
        return false;
    }
    return true;
}

void Workspace::setPickList(PickList list, const QStringList& items) {
    pickLists_[std::size_t(list)] = items;
    Q_EMIT pickListChanged(list, items);
}

QStringList Workspace::pickList(PickList list) const {
    const bool bookList = list == PickList::CastNames || list == PickList::PlotCodes;
    bookPickListsShown_ = bookPickListsShown_ || bookList;
    if (bookPickListsUnread_ && bookList) {
        // Asked for before any book was selected: read as the selection reads them, without
        // moving the views (they stand at their end already).
        bookPickListsUnread_ = false;
        pickLists_[std::size_t(PickList::CastNames)] = columnItems(QStringLiteral("nickname"), *character_);
        pickLists_[std::size_t(PickList::PlotCodes)] = columnItems(QStringLiteral("plotcode"), *plot_);
    }
    return pickLists_[std::size_t(list)];
}

void Workspace::loadlist() {
    loadListdataPickLists();
    loadBookPickLists();
}

void Workspace::loadListdataPickLists() {
    for (const auto& source : listdataPickLists())
        setPickList(source.list, fieldItems(QString::fromLatin1(source.column), *ddlist_));
}

void Workspace::loadBookPickLists() {
    if (!bookPickListsShown_) {
        // Nothing holds these lists yet (a large book has thousands of plot codes): the views
        // are left as reading them leaves them, and the lists are read when first asked for.
        for (TableView* view : {character_, plot_}) {
            if (view->finishEdit()) {
                [[maybe_unused]] const bool moved = view->moveToEnd();
            }
        }
        bookPickListsUnread_ = true;
        return;
    }
    bookPickListsUnread_ = false;
    setPickList(PickList::CastNames, fieldItems(QStringLiteral("nickname"), *character_));
    setPickList(PickList::PlotCodes, fieldItems(QStringLiteral("plotcode"), *plot_));
}

bool Workspace::selectBook() {
    TableView& book = *book_;
    if (book.state() == TableView::State::Edit)
        book.cancel();
    if (!book.isOpen() || book.isEmpty())
        return false;
    Q_EMIT bookShowing();
    loadBookPickLists();
    Q_EMIT statisticsRecount();
    rereadChapters();
    setSectionFilter(book.value(QStringLiteral("idx")));
    loadBookTrees();
    Q_EMIT bookSelected();
    return true;
}

bool Workspace::saveBook() {
    TableView& book = *book_;
    if (!book.isOpen() || book.isEmpty())
        return false;
    const bool wasNew = book.state() == TableView::State::Insert;
    if (!book.post())
        return false;
    // A new book has its key only now; its scenes are those with that key.
    if (wasNew)
        setSectionFilter(book.value(QStringLiteral("idx")));
    Q_EMIT statisticsRecount();
    rereadChapters();
    loadBookTrees();
    Q_EMIT bookSaved();
    return true;
}

void Workspace::forgetBook() {
    loadBookTrees();
    Q_EMIT statisticsRecount();
}

void Workspace::rereadChapters() {
    // Chapters written through another view are seen now. A view that cannot read them has said
    // so and shows none; the selection goes on.
    const bool read = refreshtable(*chapterx_);
    Q_UNUSED(read)
}

void Workspace::loadBookTrees() {
    // A damaged text is said by loadTree itself; the nodes before the bad line are shown.
    for (BookTree which : {BookTree::Plot, BookTree::Chapters}) {
        if (treeReadsDeferred_) {
            BookTreeState& state = trees_[size_t(which)];
            state.tree->clear();
            state.bookKey = currentBookKey();
            state.damaged = false;
            state.deferred = true;
            continue;
        }
        const auto error = loadTree(which);
        Q_UNUSED(error)
    }
}

void Workspace::readDeferredTrees() {
    for (BookTree which : {BookTree::Plot, BookTree::Chapters})
        readTreeIfDeferred(which);
}

qint64 Workspace::currentBookKey() const {
    const TableView& book = *book_;
    return book.isOpen() && book.rowCount() > 0 && book.currentRow() >= 0 ? book.rowKey() : -1;
}

QString Workspace::treeColumn(BookTree which) {
    return which == BookTree::Plot ? QStringLiteral("treeplot") : QStringLiteral("treeplotsection");
}

std::optional<QString> Workspace::loadTree(BookTree which) {
    trees_[size_t(which)].bookKey = currentBookKey();
    return readTree(which);
}

std::optional<QString> Workspace::readTree(BookTree which) {
    BookTreeState& state = trees_[size_t(which)];
    state.deferred = false;
    // A tree left unread is still the book's it was selected for, should another row be
    // current by now.
    QString text;
    if (state.bookKey >= 0 && state.bookKey == currentBookKey())
        text = book_->text(treeColumn(which));
    else if (state.bookKey >= 0)
        text = book_->valueAt(book_->findRowOfKey(state.bookKey), book_->columnIndex(treeColumn(which))).toString();
    const std::optional<QString> error = state.tree->load(text);
    state.damaged = error.has_value();
    if (error)
        Q_EMIT storedTreeDamaged(which, *error);
    return error;
}

bool Workspace::treeShowsCurrentBook(BookTree which) const { return trees_[size_t(which)].bookKey == currentBookKey(); }

bool Workspace::storeTree(BookTree which) { return storeTreeText(which, tree(which).text()); }

bool Workspace::storeTreeText(BookTree which, const QString& text) {
    readTreeIfDeferred(which);
    // Never one book's tree over another book's, and none without a book.
    if (currentBookKey() < 0 || !treeShowsCurrentBook(which))
        return false;
    return book_->setValue(treeColumn(which), text) && book_->post();
}

void Workspace::setSectionFilter(const QVariant& bookIdx) { sectionall_->refilter(QStringLiteral("bookID"), bookIdx); }

} // namespace inkhaven::store
