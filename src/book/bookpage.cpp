#include "book/bookpage.h"

#include "app/fieldbinding.h"
#include "app/prompter.h"
#include "app/scratcharea.h"
#include "app/standardicon.h"
#include "book/bookdeletion.h"
#include "book/booktext.h"
#include "book/filelink.h"
#include "book/projectpanel.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/tableviewmodel.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

#include "ui_bookpage.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

// The program's pictures live in a static library, where nothing else would pull them in.
static void initProgramResources() { Q_INIT_RESOURCE(inkhaven); }

namespace inkhaven::book {
namespace {

using State = store::TableView::State;

const QString untouchedText = QStringLiteral("<Select>");
// What Create New puts into the drop-downs; saved untouched, a new book stores exactly this.
const QString newBookText = QStringLiteral("<select>");
const QString errorCaption = QStringLiteral("Error");

bool isEntering(Qt::FocusReason reason) {
    // Focus that returns when a dialog or popup closes, or that the program moves, is not the
    // author entering an editor.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

BookPage::BookPage(app::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::BookPage>()) {
    initProgramResources();
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet1"));
    setAccessibleName(caption());
    project_ = ui_->projectTab;
    store::Workspace& workspace = context.workspace;

    listModel_ = new store::TableViewModel(workspace.book(), {QStringLiteral("title")}, ui_->bookList);
    ui_->bookList->setModel(listModel_);
    ui_->bookList->setMinimumHeight(10 * (ui_->bookList->fontMetrics().height() + 2) +
                                    2 * ui_->bookList->frameWidth());

    app::bindField(ui_->bookTitle, workspace.book(), QStringLiteral("title"));
    app::bindField(ui_->bookSubTitle, workspace.book(), QStringLiteral("subtitle"));
    app::bindField(ui_->bookAuthor, workspace.book(), QStringLiteral("author"));
    app::bindField(ui_->bookTheme, workspace.book(), QStringLiteral("theme"));
    app::bindField(ui_->bookSynopsis, workspace.book(), QStringLiteral("synopsis"));

    for (QComboBox* combo : {ui_->ComboBox1, ui_->ComboBox13}) {
        combo->lineEdit()->setMaxLength(255);
        fillPickList(combo->objectName(), workspace.pickList(combo->objectName()));
        combo->setEditText(untouchedText);
    }
    const QDateTime today(store::Clock::today(), QTime(0, 0));
    for (QDateTimeEdit* picker : {ui_->bookCreate, ui_->bookRevision}) {
        picker->setDisplayFormat(store::shortDateFormat());
        picker->setDateTime(today);
    }

    ui_->bookCreateNew->setIcon(app::standardIcon(QStyle::SP_FileIcon));
    ui_->bookDelete->setIcon(app::standardIcon(QStyle::SP_TrashIcon));
    ui_->bookSave->setIcon(app::standardIcon(QStyle::SP_DialogSaveButton));
    ui_->bookCopy->setIcon(app::standardIcon(QStyle::SP_FileDialogDetailedView));
    ui_->bookLink->setIcon(app::standardIcon(QStyle::SP_DirOpenIcon));
    ui_->bookRemoveLink->setIcon(app::standardIcon(QStyle::SP_BrowserStop));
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
    connect(ui_->bookNavigator, &app::RecordNavigator::moveRequested, this, &BookPage::move);
    connect(project_->countButton(), &QToolButton::clicked, this, &BookPage::wordCountRequested);
    connect(ui_->bookList, &QListView::clicked, this, [this](const QModelIndex& index) { selectRow(index.row()); });
    ui_->bookList->installEventFilter(this);

    connect(&workspace, &store::Workspace::pickListChanged, this, &BookPage::fillPickList);
    connect(&workspace, &store::Workspace::bookShowing, this, &BookPage::showSelectedBook);
    connect(&workspace, &store::Workspace::bookSelected, this, &BookPage::followBookToolbar);
    connect(&workspace.book(), &store::TableView::currentRowChanged, this, &BookPage::followCurrentRow);
    connect(&workspace.book(), &store::TableView::resetDone, this, &BookPage::followCurrentRow);
    // Typing into a bound editor begins the row's edit even when the editor was entered
    // before the last save; the toolbar follows so that the change can be saved.
    connect(&workspace.book(), &store::TableView::stateChanged, this, [this](State state) {
        if (state != State::Browse && !busy_ && isVisible())
            toolbarEditing();
    });
    watchEditors();
}

BookPage::~BookPage() = default;

store::TableView& BookPage::book() { return context().workspace.book(); }

void BookPage::watchEditors() {
    editors_ = {ui_->bookTitle,    ui_->bookSubTitle, ui_->ComboBox1, ui_->bookAuthor,  ui_->bookCreate,
                ui_->bookRevision, ui_->ComboBox13,   ui_->bookTheme, ui_->bookSynopsis};
    editors_ += project_->editors();
    for (QWidget* editor : std::as_const(editors_)) {
        editor->installEventFilter(this);
        for (QWidget* inner : editor->findChildren<QWidget*>())
            inner->installEventFilter(this);
    }
    // Changing an unbound editor while it already has the focus counts as entering it.
    for (QComboBox* combo : {ui_->ComboBox1, ui_->ComboBox13}) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo] { enterEditor(combo); });
        connect(combo, &QComboBox::activated, this, [this, combo] { enterEditor(combo); });
    }
    for (QDateTimeEdit* picker : {ui_->bookCreate, ui_->bookRevision})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker] { enterEditor(picker); });
    connect(project_, &ProjectPanel::editedByAuthor, this, &BookPage::enterEditor);
}

bool BookPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->bookList && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            // Only a key pressed in the list selects: the release of the Tab that brought the
            // focus here would otherwise drop the edit of the book being changed.
            if (event->type() == QEvent::KeyPress)
                keysPressedInList_.insert(key->key());
            else if (keysPressedInList_.remove(key->key()) && ui_->bookList->currentIndex().isValid())
                selectRow(ui_->bookList->currentIndex().row());
        }
    } else if (event->type() == QEvent::FocusIn && isEntering(static_cast<QFocusEvent*>(event)->reason())) {
        for (QWidget* editor : std::as_const(editors_)) {
            if (editor == watched || editor->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                enterEditor(editor);
                break;
            }
        }
    }
    return Page::eventFilter(watched, event);
}

void BookPage::enterEditor(QWidget* editor) {
    if (busy_ || !ui_->bookpanel->isEnabled() || !book().isOpen() || book().isEmpty())
        return;
    toolbarEditing();
    // In "Title" and "Sub Title" the row's edit begins with the first change typed. A book that
    // cannot be changed (the view has said why) leaves the toolbar browsing.
    if (editor != ui_->bookTitle && editor != ui_->bookSubTitle && !book().edit())
        toolbarBrowse();
}

void BookPage::toolbarBrowse() {
    ui_->bookSave->setEnabled(false);
    ui_->bookCreateNew->setEnabled(true);
    ui_->bookDelete->setEnabled(true);
    ui_->bookLink->setEnabled(true);
    ui_->bookRemoveLink->setEnabled(true);
}

void BookPage::toolbarEditing() {
    ui_->bookSave->setEnabled(true);
    ui_->bookCreateNew->setEnabled(false);
    ui_->bookDelete->setEnabled(false);
}

void BookPage::toolbarNoBook() {
    ui_->bookSave->setEnabled(false);
    ui_->bookCreateNew->setEnabled(true);
    ui_->bookDelete->setEnabled(false);
    ui_->bookLink->setEnabled(false);
    ui_->bookRemoveLink->setEnabled(false);
    ui_->bookList->setEnabled(false);
}

void BookPage::sendAboutPanelBack() { ui_->bookStack->setCurrentWidget(ui_->bookpanel); }

void BookPage::fillPickList(const QString& control, const QStringList& items) {
    QComboBox* combo = control == ui_->ComboBox1->objectName()    ? ui_->ComboBox1
                       : control == ui_->ComboBox13->objectName() ? ui_->ComboBox13
                                                                  : nullptr;
    if (!combo)
        return;
    // The items are replaced as a whole; the text shown stays.
    const QString shown = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

void BookPage::followCurrentRow() {
    QItemSelectionModel* selection = ui_->bookList->selectionModel();
    const int row = book().isOpen() ? book().currentRow() : -1;
    if (row < 0) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(listModel_->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void BookPage::followFailedChange() {
    // The view has said what failed. The row is still being changed: the toolbar says so, and
    // the list shows the row it is on.
    if (book().isEditing())
        toolbarEditing();
    followCurrentRow();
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
    const QScopedValueRollback guard(busy_, true);
    context().workspace.selectBook();
}

void BookPage::pageShown() {
    if (!book().isOpen() || book().isEmpty()) {
        ui_->ComboBox1->setEditText(untouchedText);
        ui_->ComboBox13->setEditText(untouchedText);
        toolbarNoBook();
        return;
    }
    ui_->bookList->setEnabled(true);
    // A book left half changed on another page is still being changed here.
    if (book().isEditing())
        toolbarEditing();
    else
        toolbarBrowse();
}

void BookPage::pressF4() {
    if (book().isOpen() && book().state() == State::Edit)
        bookpostit();
}

void BookPage::selectRow(int row) {
    if (row < 0 || !book().isOpen())
        return;
    // Another book finishes the pending edit by the move rule; the same book drops it.
    if (row != book().currentRow() && !book().moveTo(row)) {
        followFailedChange();
        return;
    }
    bookchange();
}

void BookPage::move(app::RecordNavigator::Move move) {
    if (!book().isOpen())
        return;
    if (!app::moveView(book(), move)) {
        followFailedChange();
        return;
    }
    bookchange();
}

void BookPage::bookchange() {
    const QScopedValueRollback guard(busy_, true);
    const QScopedValueRollback aboutPanel(sendAboutPanelBackOnShow_, true);
    context().workspace.selectBook();
}

void BookPage::showSelectedBook() {
    // The Book page's own steps of a selection (whoever selected), between the dropped edit and
    // the pick lists: the editors that are not bound to the row show its values.
    store::TableView& current = book();
    const QScopedValueRollback guard(busy_, true);
    ui_->bookpanel->setEnabled(true);
    ui_->bookList->setEnabled(true);
    if (sendAboutPanelBackOnShow_)
        sendAboutPanelBack();
    ui_->ComboBox1->setEditText(current.text(QStringLiteral("type")));
    ui_->ComboBox13->setEditText(current.text(QStringLiteral("genre")));
    ui_->bookCreate->setDateTime(current.dateTime(QStringLiteral("createdate")));
    ui_->bookRevision->setDateTime(current.dateTime(QStringLiteral("revisiondate")));
    ui_->bookLinkLabel->setText(filelink::labelText(current.text(QStringLiteral("filelink"))));
    project_->showBook(current.integer(QStringLiteral("wctarget")), current.integer(QStringLiteral("wccurrent")),
                       current.dateTime(QStringLiteral("prjstart")), current.dateTime(QStringLiteral("prjend")));
}

void BookPage::followBookToolbar() {
    // The new row itself selected in the list is still to be saved.
    if (book().isEditing())
        toolbarEditing();
    else
        toolbarBrowse();
}

void BookPage::bookpostit() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return;
    const QScopedValueRollback guard(busy_, true);
    ui_->bookList->setEnabled(true);
    toolbarBrowse();
    sendAboutPanelBack();

    // Writing a column begins the row's edit when it is not begun yet (after entering "Title"
    // without typing, say).
    const bool written =
        current.setValue(QStringLiteral("type"), ui_->ComboBox1->currentText()) &&
        current.setValue(QStringLiteral("createdate"), ui_->bookCreate->dateTime()) &&
        current.setValue(QStringLiteral("revisiondate"), ui_->bookRevision->dateTime()) &&
        current.setValue(QStringLiteral("genre"), ui_->ComboBox13->currentText()) &&
        current.setValue(QStringLiteral("wctarget"), project_->target()) &&
        current.setValue(QStringLiteral("wccurrent"), project_->current()) &&
        current.setValue(QStringLiteral("prjstart"), project_->projectStart()) &&
        current.setValue(QStringLiteral("prjend"), project_->projectEnd());
    if (!written || !context().workspace.saveBook())
        followFailedChange();
}

void BookPage::createNew() {
    store::TableView& current = book();
    if (!current.isOpen())
        return;
    const QScopedValueRollback guard(busy_, true);
    sendAboutPanelBack();
    ui_->bookTabs->setCurrentWidget(ui_->dataTab);
    ui_->bookpanel->setEnabled(true);
    toolbarEditing();
    // The new row comes first: when finishing the edit of the book left behind fails, that
    // book's editors are still what the author typed.
    if (!current.append()) {
        followFailedChange();
        return;
    }
    const QDate today = store::Clock::today();
    project_->startNew(today);
    ui_->bookCreate->setDate(today);
    ui_->ComboBox1->setEditText(newBookText);
    ui_->ComboBox13->setEditText(newBookText);
    ui_->bookRevision->setDate(today);
    ui_->bookLinkLabel->setText(QString());
    // The book has no key until it is saved, so no scene is its own yet.
    context().workspace.setSectionFilter(QVariant());
    ui_->bookTitle->setFocus(Qt::OtherFocusReason);
}

void BookPage::deleteBook() {
    app::Prompter& prompter = context().prompter;
    store::TableView& current = book();
    if (!current.isOpen())
        return;
    bool deleted = false;
    if (current.isEmpty()) {
        prompter.message(errorCaption, QStringLiteral("Record Empty!"), app::Prompter::Icon::Error);
    } else if (prompter.confirm(app::Prompter::Tone::Information, QStringLiteral("Delete this book?"))) {
        const QScopedValueRollback guard(busy_, true);
        deleted = deleteCurrentBook(context().workspace);
    }
    if (current.isEmpty()) {
        ui_->bookpanel->setEnabled(false);
        toolbarNoBook();
        if (deleted) {
            // Nothing of the deleted book stays on show, here or on the other pages.
            const QScopedValueRollback guard(busy_, true);
            ui_->ComboBox1->setEditText(untouchedText);
            ui_->ComboBox13->setEditText(untouchedText);
            ui_->bookLinkLabel->setText(QString());
            const QDateTime today(store::Clock::today(), QTime(0, 0));
            ui_->bookCreate->setDateTime(today);
            ui_->bookRevision->setDateTime(today);
            project_->showBook(0, 0, today, today);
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
    values.type = ui_->ComboBox1->currentText();
    values.title = ui_->bookTitle->text();
    values.subTitle = ui_->bookSubTitle->text();
    values.genre = ui_->ComboBox13->currentText();
    values.author = ui_->bookAuthor->text();
    values.created = ui_->bookCreate->dateTime();
    values.revised = ui_->bookRevision->dateTime();
    values.synopsis = ui_->bookSynopsis->toPlainText();
    if (current.isOpen()) {
        values.projectStart = current.value(QStringLiteral("prjstart"));
        values.projectEnd = current.value(QStringLiteral("prjend"));
        values.wordTarget = current.value(QStringLiteral("wctarget"));
        values.wordCurrent = current.value(QStringLiteral("wccurrent"));
        values.fileLink = current.value(QStringLiteral("filelink"));
    }
    context().scratch.copyToClipboard(bookRecordText(values));
    context().prompter.information(app::Prompter::Tone::Information, QStringLiteral("Record Copied to Clipboard!"));
}

void BookPage::linkFile() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return;
    {
        const QScopedValueRollback guard(busy_, true);
        filelink::openOrLink(current, context().prompter);
    }
    // A failed post leaves the row being changed.
    if (current.isEditing())
        toolbarEditing();
}

void BookPage::removeLink() {
    store::TableView& current = book();
    if (!current.isOpen() || current.isEmpty())
        return;
    bool removed = false;
    {
        const QScopedValueRollback guard(busy_, true);
        removed = filelink::removeLink(current);
    }
    if (removed)
        ui_->bookLinkLabel->setText(filelink::noLinkText());
    if (current.isEditing())
        toolbarEditing();
}

void BookPage::applyWordCount(qint64 words) {
    if (!book().isOpen() || book().isEmpty())
        return;
    toolbarEditing();
    if (!book().edit()) {
        toolbarBrowse();
        return;
    }
    project_->setCurrent(words);
}

} // namespace inkhaven::book
