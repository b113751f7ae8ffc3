#include "book/bookpage.h"

#include "book/bookdeletion.h"
#include "book/booktext.h"
#include "book/projectpanel.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "ui/entrywatcher.h"
#include "ui/fieldbinding.h"
#include "ui/filelink.h"
#include "ui/notices.h"
#include "ui/picklistcombo.h"
#include "ui/prompter.h"
#include "ui/recordlist.h"
#include "ui/recordtoolbar.h"
#include "ui/texts.h"
#include "ui/typedtext.h"

#include "ui_bookpage.h"

#include <QScopedValueRollback>

// The program's pictures live in a static library, where nothing else would pull them in.
static void initProgramResources() { Q_INIT_RESOURCE(inkhaven); }

namespace inkhaven::book {
namespace {

using State = store::TableView::State;

} // namespace

BookPage::BookPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::BookPage>()) {
    initProgramResources();
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet1"));
    setAccessibleName(caption());
    project_ = ui_->projectTab;
    store::Workspace& workspace = context.workspace;

    list_ = new ui::RecordList(ui_->bookList, workspace.book(), QStringLiteral("title"));

    ui::bindField(ui_->bookTitle, workspace.book(), QStringLiteral("title"));
    ui::bindField(ui_->bookSubTitle, workspace.book(), QStringLiteral("subtitle"));
    ui::bindField(ui_->bookAuthor, workspace.book(), QStringLiteral("author"));
    ui::bindField(ui_->bookTheme, workspace.book(), QStringLiteral("theme"));
    ui::bindField(ui_->bookSynopsis, workspace.book(), QStringLiteral("synopsis"));

    type_ = new ui::PickListCombo(ui_->ComboBox1, workspace, store::PickList::BookType);
    genre_ = new ui::PickListCombo(ui_->ComboBox13, workspace, store::PickList::Genre);
    type_->setText(ui::texts::select);
    genre_->setText(ui::texts::select);
    const QDateTime today(store::Clock::today(), QTime(0, 0));
    for (QDateTimeEdit* picker : {ui_->bookCreate, ui_->bookRevision}) {
        picker->setDisplayFormat(store::shortDateFormat());
        picker->setDateTime(today);
    }

    toolBar_ =
        new ui::RecordToolBar(ui_->bookToolBar, ui_->bookCreateNew, ui_->bookDelete, ui_->bookSave, ui_->bookCopy);
    ui::filelink::setIcons(ui_->bookLink, ui_->bookRemoveLink);
    ui::filelink::setShortcuts(ui_->bookLink, ui_->bookRemoveLink);
    toolBar_->addRecordAction(ui_->bookLink);
    toolBar_->addRecordAction(ui_->bookRemoveLink);
    // A plain widget paints a style sheet background only when asked to.
    ui_->aboutpanel->setAttribute(Qt::WA_StyledBackground);
    ui_->bookStack->setCurrentWidget(ui_->aboutpanel);
    ui_->bookpanel->setEnabled(false);

    connect(ui_->bookCreateNew, &QAction::triggered, this, &BookPage::createNew);
    connect(ui_->bookDelete, &QAction::triggered, this, &BookPage::deleteBook);
    connect(ui_->bookSave, &QAction::triggered, this, &BookPage::bookpostit);
    connect(ui_->bookCopy, &QAction::triggered, this, &BookPage::book2txt);
    connect(ui_->bookLink, &QAction::triggered, this, &BookPage::linkFile);
    connect(ui_->bookRemoveLink, &QAction::triggered, this, &BookPage::removeLink);
    connect(ui_->aboutImage, &QToolButton::clicked, this, &BookPage::sendAboutPanelBack);
    connect(ui_->bookNavigator, &ui::RecordNavigator::moveRequested, this, &BookPage::move);
    connect(project_->countButton(), &QToolButton::clicked, this, &BookPage::wordCountRequested);
    connect(list_, &ui::RecordList::rowChosen, this, &BookPage::selectRow);

    connect(&workspace, &store::Workspace::bookShowing, this, &BookPage::showSelectedBook);
    connect(&workspace, &store::Workspace::bookSelected, this, &BookPage::followBookToolbar);
    // Typing into a bound editor begins the row's edit even when the editor was entered
    // before the last save; the toolbar follows so that the change can be saved.
    connect(&workspace.book(), &store::TableView::stateChanged, this, [this](State state) {
        if (state != State::Browse && !filling_.active() && isVisible())
            toolBar_->edit();
    });
    watchEditors();
}

BookPage::~BookPage() = default;

store::TableView& BookPage::book() { return context().workspace.book(); }

void BookPage::watchEditors() {
    auto* entries = new ui::EntryWatcher(this);
    entries->watch({ui_->bookTitle, ui_->bookSubTitle, ui_->ComboBox1, ui_->bookAuthor, ui_->bookCreate,
                    ui_->bookRevision, ui_->ComboBox13, ui_->bookTheme, ui_->bookSynopsis});
    for (QWidget* editor : project_->editors())
        entries->watch(editor);
    connect(entries, &ui::EntryWatcher::entered, this, &BookPage::enterEditor);
    // Changing an unbound editor while it already has the focus counts as entering it.
    for (QComboBox* combo : {ui_->ComboBox1, ui_->ComboBox13}) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo] { enterEditor(combo); });
        connect(combo, &QComboBox::activated, this, [this, combo] { enterEditor(combo); });
    }
    for (QDateTimeEdit* picker : {ui_->bookCreate, ui_->bookRevision})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker] { enterEditor(picker); });
    connect(project_, &ProjectPanel::editedByAuthor, this, &BookPage::enterEditor);
    // The bound editors are written into the row as they are typed; these only by Save.
    unsaved_.watch({ui_->ComboBox1, ui_->ComboBox13, ui_->bookCreate, ui_->bookRevision});
    for (QWidget* editor : project_->editors())
        unsaved_.watch(editor);
}

bool BookPage::hasUnsavedTyping() const {
    // Typing counts while Save is on: a book that cannot be changed has not taken any.
    return ui_->bookpanel->isEnabled() && toolBar_->isEditing() && unsaved_.changed();
}

bool BookPage::settleUnsavedTyping() {
    if (!hasUnsavedTyping())
        return true;
    return ui::UnsavedTyping::settle(
        context().prompter, [this] { return bookpostit(); },
        [this] {
            const ui::Filling::Scope filling(filling_);
            unsaved_.restore();
        });
}

bool BookPage::mayLeaveBook() {
    if (context().workspace.mayChangeBook())
        return true;
    list_->followView();
    return false;
}

void BookPage::enterEditor(QWidget* editor) {
    if (filling_.active() || !ui_->bookpanel->isEnabled() || !book().isOpen() || book().isEmpty())
        return;
    toolBar_->edit();
    // In "Title" and "Sub Title" the row's edit begins with the first change typed. A book that
    // cannot be changed (the view has said why) leaves the toolbar browsing.
    if (editor != ui_->bookTitle && editor != ui_->bookSubTitle && !book().edit())
        toolBar_->browse();
}

void BookPage::toolbarNoBook() {
    toolBar_->empty();
    ui_->bookList->setEnabled(false);
    unsaved_.remember();
}

void BookPage::sendAboutPanelBack() { ui_->bookStack->setCurrentWidget(ui_->bookpanel); }

void BookPage::followFailedChange() {
    // The view has said what failed. The row is still being changed: the toolbar says so, and
    // the list shows the row it is on.
    if (book().isEditing())
        toolBar_->edit();
    list_->followView();
}

void BookPage::showFirstRows() {
    if (!book().isOpen())
        return;
    if (book().isEmpty()) {
        ui_->bookpanel->setEnabled(false);
        pageShown();
        return;
    }
    ui_->bookpanel->setEnabled(true);
    if (!book().first())
        return;
    // At start-up the about panel stays in front.
    const ui::Filling::Scope filling(filling_);
    context().workspace.selectBook();
}

void BookPage::pageShown() {
    if (!book().isOpen() || book().isEmpty()) {
        type_->setText(ui::texts::select);
        genre_->setText(ui::texts::select);
        toolbarNoBook();
        return;
    }
    ui_->bookList->setEnabled(true);
    // A book left half changed on another page is still being changed here.
    if (book().isEditing())
        toolBar_->edit();
    else
        toolBar_->browse();
}

void BookPage::pressF4() {
    if (book().isOpen() && book().state() == State::Edit)
        bookpostit();
}

void BookPage::selectRow(int row) {
    if (row < 0 || !book().isOpen())
        return;
    // A save of the typing may put the books in another order: the chosen one is found again.
    const qint64 chosen = book().rowKeyAt(row);
    if (!mayLeaveBook())
        return;
    row = chosen > 0 ? store::findRowByKey(book(), chosen) : row;
    if (row < 0)
        return;
    // Another book finishes the pending edit by the move rule; the same book drops it.
    if (row != book().currentRow() && !book().moveTo(row)) {
        followFailedChange();
        return;
    }
    bookchange();
}

void BookPage::move(ui::RecordNavigator::Move move) {
    if (!book().isOpen() || !mayLeaveBook())
        return;
    if (!ui::moveView(book(), move)) {
        followFailedChange();
        return;
    }
    bookchange();
}

void BookPage::bookchange() {
    const ui::Filling::Scope filling(filling_);
    const QScopedValueRollback aboutPanel(sendAboutPanelBackOnShow_, true);
    context().workspace.selectBook();
}

void BookPage::showSelectedBook() {
    // The Book page's own steps of a selection (whoever selected), between the dropped edit and
    // the pick lists: the editors that are not bound to the row show its values.
    store::TableView& current = book();
    const ui::Filling::Scope filling(filling_);
    ui_->bookpanel->setEnabled(true);
    ui_->bookList->setEnabled(true);
    if (sendAboutPanelBackOnShow_)
        sendAboutPanelBack();
    type_->setText(current.text(QStringLiteral("type")));
    genre_->setText(current.text(QStringLiteral("genre")));
    ui_->bookCreate->setDateTime(current.dateTime(QStringLiteral("createdate")));
    ui_->bookRevision->setDateTime(current.dateTime(QStringLiteral("revisiondate")));
    ui_->bookLinkLabel->setText(ui::filelink::labelText(current.text(QStringLiteral("filelink"))));
    project_->showBook(current.integer(QStringLiteral("wctarget")), current.integer(QStringLiteral("wccurrent")),
                       current.dateTime(QStringLiteral("prjstart")), current.dateTime(QStringLiteral("prjend")));
    unsaved_.remember();
}

void BookPage::followBookToolbar() {
    // The new row itself selected in the list is still to be saved.
    if (book().isEditing())
        toolBar_->edit();
    else
        toolBar_->browse();
}

bool BookPage::bookpostit() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return false;
    const ui::Filling::Scope filling(filling_);
    ui_->bookList->setEnabled(true);
    toolBar_->browse();
    sendAboutPanelBack();

    // Writing a column begins the row's edit when it is not begun yet (after entering "Title"
    // without typing, say).
    const bool written = current.setValue(QStringLiteral("type"), type_->text()) &&
                         current.setValue(QStringLiteral("createdate"), ui_->bookCreate->dateTime()) &&
                         current.setValue(QStringLiteral("revisiondate"), ui_->bookRevision->dateTime()) &&
                         current.setValue(QStringLiteral("genre"), genre_->text()) &&
                         current.setValue(QStringLiteral("wctarget"), project_->target()) &&
                         current.setValue(QStringLiteral("wccurrent"), project_->current()) &&
                         current.setValue(QStringLiteral("prjstart"), project_->projectStart()) &&
                         current.setValue(QStringLiteral("prjend"), project_->projectEnd());
    if (!written || !context().workspace.saveBook()) {
        followFailedChange();
        return false;
    }
    unsaved_.remember();
    return true;
}

void BookPage::createNew() {
    store::TableView& current = book();
    if (!current.isOpen() || !mayLeaveBook())
        return;
    const ui::Filling::Scope filling(filling_);
    sendAboutPanelBack();
    ui_->bookTabs->setCurrentWidget(ui_->dataTab);
    ui_->bookpanel->setEnabled(true);
    toolBar_->edit();
    // The new row comes first: when finishing the edit of the book left behind fails, that
    // book's editors are still what the author typed.
    if (!current.append()) {
        followFailedChange();
        return;
    }
    const QDate today = store::Clock::today();
    project_->startNew(today);
    ui_->bookCreate->setDate(today);
    // The same "<Select>" as every untouched drop-down; saved untouched, a new book stores it.
    type_->setText(ui::texts::select);
    genre_->setText(ui::texts::select);
    ui_->bookRevision->setDate(today);
    ui_->bookLinkLabel->setText(QString());
    // The book has no key until it is saved, so no scene is its own yet.
    context().workspace.setSectionFilter(QVariant());
    unsaved_.remember();
    ui_->bookTitle->setFocus(Qt::OtherFocusReason);
}

void BookPage::deleteBook() {
    ui::Prompter& prompter = context().prompter;
    store::TableView& current = book();
    if (!current.isOpen())
        return;
    bool deleted = false;
    if (current.isEmpty()) {
        ui::showRecordEmpty(prompter);
    } else if (prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete this book?"),
                                current.text(QStringLiteral("title")))) {
        const ui::Filling::Scope filling(filling_);
        deleted = deleteCurrentBook(context().workspace);
    }
    if (current.isEmpty()) {
        ui_->bookpanel->setEnabled(false);
        toolbarNoBook();
        if (deleted) {
            // Nothing of the deleted book stays on show, here or on the other pages.
            const ui::Filling::Scope filling(filling_);
            type_->setText(ui::texts::select);
            genre_->setText(ui::texts::select);
            ui_->bookLinkLabel->setText(QString());
            const QDateTime today(store::Clock::today(), QTime(0, 0));
            ui_->bookCreate->setDateTime(today);
            ui_->bookRevision->setDateTime(today);
            project_->showBook(0, 0, today, today);
            unsaved_.remember();
        }
        return;
    }
    ui_->bookpanel->setEnabled(true);
    // The book that takes the deleted one's place is shown whole, so that no editor keeps a
    // value of the deleted book for a later save to write into this one.
    if (deleted)
        bookchange();
}

void BookPage::book2txt() {
    store::TableView& current = book();
    BookRecordValues values;
    values.type = type_->text();
    values.title = ui_->bookTitle->text();
    values.subTitle = ui_->bookSubTitle->text();
    values.genre = genre_->text();
    values.author = ui_->bookAuthor->text();
    values.created = ui_->bookCreate->dateTime();
    values.revised = ui_->bookRevision->dateTime();
    values.synopsis = ui::typedText(ui_->bookSynopsis);
    if (current.isOpen()) {
        values.projectStart = current.value(QStringLiteral("prjstart"));
        values.projectEnd = current.value(QStringLiteral("prjend"));
        values.wordTarget = current.value(QStringLiteral("wctarget"));
        values.wordCurrent = current.value(QStringLiteral("wccurrent"));
        values.fileLink = current.value(QStringLiteral("filelink"));
    }
    ui::copyRecordText(context(), bookRecordText(values));
}

void BookPage::linkFile() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return;
    {
        const ui::Filling::Scope filling(filling_);
        ui::filelink::openOrLink(current, context().prompter);
    }
    // A failed post leaves the row being changed.
    if (current.isEditing())
        toolBar_->edit();
}

void BookPage::removeLink() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return;
    bool removed = false;
    {
        const ui::Filling::Scope filling(filling_);
        removed = ui::filelink::removeLink(current);
    }
    if (removed)
        ui_->bookLinkLabel->setText(ui::filelink::noLinkText());
    if (current.isEditing())
        toolBar_->edit();
}

void BookPage::applyWordCount(qint64 words) {
    if (!book().isOpen() || book().isEmpty())
        return;
    toolBar_->edit();
    if (!book().edit()) {
        toolBar_->browse();
        return;
    }
    project_->setCurrent(words);
}

} // namespace inkhaven::book
