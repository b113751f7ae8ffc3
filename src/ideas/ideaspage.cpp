#include "ideas/ideaspage.h"

#include "ideas/formatbar.h"
#include "ideas/ideacategories.h"
#include "ideas/ideaeditor.h"
#include "ideas/ideatext.h"
#include "ideas/plaintext.h"
#include "store/clock.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "ui/fieldbinding.h"
#include "ui/notices.h"
#include "ui/picklistcombo.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

#include "ui_ideaspage.h"

#include <QAction>

namespace inkhaven::ideas {
namespace {

const QString categoryColumn = QStringLiteral("category");
const QString createdColumn = QStringLiteral("datetime");
const QString bodyColumn = QStringLiteral("Des");

} // namespace

IdeasPage::IdeasPage(ui::PageContext& context, QWidget* parent)
    : ui::Page(context, parent), ui_(std::make_unique<Ui::IdeasPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet13"));
    setAccessibleName(caption());
    store::Workspace& workspace = context.workspace;
    store::TableView& view = workspace.ideas();

    const ui::RecordPageControls controls{.list = ui_->IdeaList,
                                          .listColumn = QStringLiteral("title"),
                                          .navigator = ui_->IdeaNavigator,
                                          .toolBar = ui_->ToolBar13,
                                          .createNew = ui_->IdeaCreateNew,
                                          .remove = ui_->IdeaDelete,
                                          .save = ui_->IdeaSave,
                                          .copy = ui_->IdeaCopy,
                                          .editor = ui_->IdeaForm};
    // The notebook belongs to no book: ideas are made whether or not a book exists.
    records_ = new ui::RecordPageController(
        *this, context, view, *this, controls,
        {.needsSavedBook = false, .deleteQuestion = QStringLiteral("Delete this entry?"), .deleteRecord = {}});

    ui::bindField(ui_->IdeaTitle, view, QStringLiteral("Title"));
    records_->startEditingOnEntry({ui_->IdeaTitle, ui_->IdeaBody});
    // Changing the body, its format or its pictures is editing, also right after a Save.
    connect(ui_->IdeaBody, &IdeaEditor::changedByAuthor, records_, &ui::RecordPageController::startEditing);
    // The body is converted to RTF only when the idea is stored or left, not at every key. A body
    // the record refuses has been said by the view; the idea then goes on with its stored body.
    connect(&view, &store::TableView::editFinishing, this, [this] {
        const bool written = writeBody();
        Q_UNUSED(written)
    });
    connect(ui_->IdeaBody, &IdeaEditor::linkClicked, this,
            [this](const QString& address) { this->context().prompter.openLink(address); });

    formatBar_ = new FormatBar(ui_->IdeaBody,
                               {.italic = ui_->IdeaItalic,
                                .underline = ui_->IdeaUnderline,
                                .bold = ui_->IdeaBold,
                                .alignLeft = ui_->IdeaAlignLeft,
                                .alignCentre = ui_->IdeaAlignCentre,
                                .alignRight = ui_->IdeaAlignRight,
                                .characterMap = ui_->IdeaCharacterMap,
                                .textColour = ui_->IdeaTextColour,
                                .font = ui_->IdeaFont,
                                .textBackground = ui_->IdeaTextBackground,
                                .insertImage = ui_->IdeaInsertImage},
                               context.prompter);
    ui_->IdeaFormatBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    QFont created = ui_->IdeaDateTime->font();
    created.setBold(true);
    ui_->IdeaDateTime->setFont(created);
    QPalette teal = ui_->IdeaDateTime->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    ui_->IdeaDateTime->setPalette(teal);

    // An idea carries its category's name in a column of maximumCategoryLength characters.
    category_ = new ui::PickListCombo(ui_->IdeaCategory, maximumCategoryLength);
    category_->setText(ui::texts::select);
    connect(category_, &ui::PickListCombo::authorChanged, this, &IdeasPage::showCategory);
    ui_->IdeaCreateCategory->setIcon(ui::themeIcon(QStringLiteral("folder-new")));
    ui_->IdeaDeleteCategory->setIcon(ui::themeIcon(QStringLiteral("edit-delete")));
    connect(ui_->IdeaCreateCategory, &QToolButton::clicked, this, &IdeasPage::createCategory);
    connect(ui_->IdeaDeleteCategory, &QToolButton::clicked, this, &IdeasPage::deleteCategory);
    connect(ui_->IdeaSort, &QComboBox::activated, this, &IdeasPage::sortIdeas);
}

IdeasPage::~IdeasPage() = default;

void IdeasPage::TabSheet13Show() {
    // Categories changed elsewhere since the page was last shown appear now; the first is shown.
    const QStringList categories = categoryNames(context().workspace);
    category_->setItems(categories);
    category_->setText(categories.value(0));
    showCategory(category_->text());
    // The order in effect stays; the box only offers a new choice.
    ui_->IdeaSort->setCurrentIndex(-1);
    records_->pageShown();
}

void IdeasPage::reread(const std::function<void(store::TableView&)>& change) {
    {
        // Leaving the idea shown stores what the author changed in it.
        const ui::Filling::Scope filling(records_->filling());
        change(records_->view());
    }
    records_->showRecord();
}

void IdeasPage::showCategory(const QString& category) {
    // The category is a bound value, so any text is a category like any other.
    reread([&](store::TableView& view) { view.refilter(categoryColumn, category); });
}

void IdeasPage::sortIdeas(int choice) {
    reread([choice](store::TableView& view) {
        if (choice == 0)
            view.setSort({QStringLiteral("Title")});
        else if (choice == 1)
            view.setSort({QStringLiteral("Title")}, true);
        else if (choice == 2)
            view.setSort({createdColumn});
    });
}

void IdeasPage::refillCategories() { category_->setItems(categoryNames(context().workspace)); }

void IdeasPage::createCategory() {
    ui::Prompter& prompter = context().prompter;
    const auto name = prompter.inputText(QStringLiteral("Add Category"), QString(), QString());
    if (!name || name->isEmpty())
        return;
    switch (addIdeaCategory(context().workspace, *name)) {
    case CategoryChange::InUse:
        prompter.information(ui::Prompter::Tone::Refusal,
                             QStringLiteral("Category already in use! Please try another!"));
        return;
    case CategoryChange::TooLong:
        prompter.information(
            ui::Prompter::Tone::Refusal,
            QStringLiteral("A category name can have at most %1 characters.").arg(maximumCategoryLength));
        return;
    case CategoryChange::Failed: // said through the workspace
        return;
    default:
        break;
    }
    // The box keeps its text and the list its ideas; the new category is there to be chosen.
    refillCategories();
}

void IdeasPage::deleteCategory() {
    ui::Prompter& prompter = context().prompter;
    if (!prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete this category?")))
        return;
    CategoryChange change = CategoryChange::Failed;
    {
        const ui::Filling::Scope filling(records_->filling());
        change = deleteIdeaCategory(context().workspace, category_->text());
    }
    switch (change) {
    case CategoryChange::NotFound:
        ui::showNotFound(prompter);
        return;
    case CategoryChange::Failed: // said through the workspace; the ideas are as they were
        break;
    default:
        // The box still shows the deleted name until another is chosen.
        refillCategories();
        break;
    }
    records_->showRecord();
}

void IdeasPage::fillEditors() {
    const store::TableView& view = records_->view();
    showCreated(view.dateTime(createdColumn));
    showBody(view.text(bodyColumn));
}

void IdeasPage::showBody(const QString& rtf) {
    ui_->IdeaBody->showBody(rtf);
    ui_->IdeaBodyNotice->setVisible(!ui_->IdeaBody->isWhole());
    formatBar_->followSelection();
}

void IdeasPage::showCreated(const QDateTime& created) {
    ui_->IdeaDateTime->setText(created.isValid() ? ideaDateTimeText(created) : QString());
}

bool IdeasPage::writeBody() {
    store::TableView& view = records_->view();
    // Only the author's changes are written, so a body that was only looked at is never stored
    // again, and one that could not be read whole stays as it was stored.
    if (!ui_->IdeaBody->isChangedByAuthor() || records_->shownRecord() != ui::currentRecord(view))
        return true;
    if (!view.setValue(bodyColumn, ui_->IdeaBody->body()))
        return false;
    ui_->IdeaBody->markStored();
    return true;
}

bool IdeasPage::collectEditors() { return writeBody(); }

void IdeasPage::resetEditors(Reset why) {
    ui_->IdeaBodyNotice->hide();
    if (why != Reset::NewRecord) {
        ui_->IdeaBody->clearBody();
        showCreated(QDateTime());
        return;
    }
    store::TableView& view = records_->view();
    const QDateTime now = store::Clock::now();
    // A value the new record refuses has been said by the view; Save says it again if it stays.
    const bool written = view.setValue(categoryColumn, category_->text()) && view.setValue(createdColumn, now);
    Q_UNUSED(written)
    ui_->IdeaBody->clearBody();
    showCreated(now);
    formatBar_->followSelection();
}

QString IdeasPage::recordText() { return idea2txt(ui_->IdeaTitle->text(), plainText(*ui_->IdeaBody->document())); }

QWidget* IdeasPage::firstEditor() { return ui_->IdeaTitle; }

} // namespace inkhaven::ideas
