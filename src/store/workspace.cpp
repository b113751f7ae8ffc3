#include "store/workspace.h"

#include "store/commatext.h"
#include "store/viewfunctions.h"

#include <QDir>

namespace inkhaven::store {

const std::vector<PickListSource>& listdataPickLists() {
    static const std::vector<PickListSource> sources = {
        {PickList::BookType, "booktype"},     {PickList::Genre, "genre"},
        {PickList::Gender, "gender"},         {PickList::Special, "special"},
        {PickList::Weather, "weather"},       {PickList::Mood, "mood"},
        {PickList::Genotype, "genotype"},     {PickList::BodyType, "bodytype"},
        {PickList::Education, "education"},   {PickList::Occupation, "occupation"},
        {PickList::FaceType, "facetype"},     {PickList::Height, "height"},
        {PickList::HairType, "hairtype"},     {PickList::Role, "role"},
        {PickList::LocationType, "location"},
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

    connect(book_, &TableView::currentRowChanged, this, &Workspace::currentBookChanged);
}

Workspace::~Workspace() { close(); }

TableView* Workspace::makeView(const char* name, const char* table) {
    auto* view = new TableView(db_, QString::fromLatin1(name), QString::fromLatin1(table), this);
    order_.push_back(view);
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
        return false;
    }
    if (!connectTables()) {
        disconnectTables();
        db_.close();
        return false;
    }
    loadlist();
    Q_EMIT opened();
    return true;
}

void Workspace::close() {
    const bool wasOpen = db_.isOpen();
    disconnectTables();
    db_.close();
    if (wasOpen)
        Q_EMIT closed();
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

void Workspace::setPickList(PickList list, const QStringList& items) {
    pickLists_[std::size_t(list)] = items;
    Q_EMIT pickListChanged(list, items);
}

void Workspace::loadlist() {
    for (const auto& source : listdataPickLists())
        setPickList(source.list, fromCommaText(GetAnyFielddata(QString::fromLatin1(source.column), *ddlist_)));
    loadBookPickLists();
}

void Workspace::loadBookPickLists() {
    setPickList(PickList::CastNames, fromCommaText(GetAnyFielddata(QStringLiteral("nickname"), *character_)));
    setPickList(PickList::PlotCodes, fromCommaText(GetAnyFielddata(QStringLiteral("plotcode"), *plot_)));
}

void Workspace::setSectionFilter(const QVariant& bookIdx) {
    sectionall_->refilter(QStringLiteral("bookID"), bookIdx);
}

} // namespace inkhaven::store
