#include "structure/chapterscenepage.h"

#include "store/commatext.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/tableviewmodel.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/structuretreemodel.h"
#include "structure/structuretreeview.h"
#include "ui/bookevents.h"
#include "ui/entrywatcher.h"
#include "ui/filelink.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

#include "ui_chapterscenepage.h"

#include <QAction>
#include <QHeaderView>
#include <QPainter>

namespace inkhaven::structure {

ChapterScenePage::ChapterScenePage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::ChapterScenePage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet37"));
    setAccessibleName(caption());
    visitedend_ = lastvisitedend_ = store::zeroDateTime().date();

    setUpEditors();
    setUpToolbars();
    setUpTree();
    setUpCast();
    setUpDates();
    setUpEntries();

    store::Workspace& ws = context.workspace;
    connect(&context.bookEvents, &ui::BookEvents::treesRebuild, this, &ChapterScenePage::onTreesRebuild);
    connect(&ws, &store::Workspace::pickListChanged, this, &ChapterScenePage::onPickListChanged);
    store::TableView& book = ws.book();
    for (auto signal : {&store::TableView::currentRowChanged, &store::TableView::resetDone})
        connect(&book, signal, this, &ChapterScenePage::refreshBookTitle);
    connect(&book, &store::TableView::rowUpdated, this, &ChapterScenePage::refreshBookTitle);
    // A page built after a book was selected shows that book's title at once.
    refreshBookTitle();
    connect(&ws, &store::Workspace::closed, this, [this] {
        model_->clear();
        resetAfterRebuild();
    });

    // Start-up state: the "Scene" tab is hidden until a scene is shown; nothing to edit yet.
    showChapterTab();
    ui_->ChapterTabs->setEnabled(false);
    ui_->SceneTabs->setEnabled(false);
    ui_->ToolButton36->setEnabled(true);
    ui_->ToolButton37->setEnabled(false);
    ui_->ToolButton38->setEnabled(false);
    ui_->ToolButton39->setEnabled(false);
    ui_->ToolButton41->setEnabled(true);
    ui_->ToolButton49->setEnabled(false);
    ui_->ToolButton59->setEnabled(false);
    ui_->ToolButton42->setEnabled(false);
    ui_->ToolButton44->setEnabled(false);
    ui_->ToolButton45->setEnabled(false);
    ui_->ToolButton47->setEnabled(true);
    ui_->ToolButton43->setEnabled(false);
    ui_->ToolButton58->setEnabled(false);
}

ChapterScenePage::~ChapterScenePage() = default;

StructureTreeView& ChapterScenePage::treeView() const { return *ui_->TreeView2; }

void ChapterScenePage::setUpEditors() {
    ui_->ChapterSceneSplitter->setStretchFactor(0, 0);
    ui_->ChapterSceneSplitter->setStretchFactor(1, 1);
    ui_->ChapterSceneSplitter->setSizes({220, 420});
    for (QComboBox* combo : {ui_->ComboBox21, ui_->ComboBox7, ui_->ComboBox18, ui_->ComboBox4, ui_->ComboBox5,
                             ui_->ComboBox6}) {
        combo->setEditText(ui::texts::select);
        combo->lineEdit()->setMaxLength(255);
    }
    store::Workspace& ws = context().workspace;
    for (const auto& [combo, list] : pickListCombos())
        setComboItems(combo, ws.pickList(list));
    connect(ui_->SpeedButton3, &QToolButton::clicked, this, &ChapterScenePage::chapterWordCountRequested);
    connect(ui_->SpeedButton2, &QToolButton::clicked, this, &ChapterScenePage::sceneWordCountRequested);
}

namespace {
// A page with a green plus: "Create New Scene", told apart from the plain scene icon.
QIcon newSceneIcon(const QIcon& page) {
    QPixmap pixmap = page.pixmap(24, 24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 3));
    painter.drawLine(QPointF(17, 11), QPointF(17, 23));
    painter.drawLine(QPointF(11, 17), QPointF(23, 17));
    return QIcon(pixmap);
}
} // namespace

void ChapterScenePage::setUpToolbars() {
    const auto icon = [](QStyle::StandardPixmap pixmap) { return ui::standardIcon(pixmap); };
    ui_->ToolButton36->setIcon(icon(QStyle::SP_FileDialogNewFolder));
    ui_->ToolButton37->setIcon(ui::lazyIcon([] { return newSceneIcon(ui::standardIcon(QStyle::SP_FileIcon)); }));
    ui_->ToolButton42->setIcon(ui_->ToolButton37->icon());
    for (QAction* a : {ui_->ToolButton38, ui_->ToolButton44})
        a->setIcon(icon(QStyle::SP_TrashIcon));
    for (QAction* a : {ui_->ToolButton39, ui_->ToolButton45})
        a->setIcon(icon(QStyle::SP_DialogSaveButton));
    for (QAction* a : {ui_->ToolButton41, ui_->ToolButton47})
        a->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    ui::filelink::setIcons(ui_->ToolButton49, ui_->ToolButton59);
    ui::filelink::setIcons(ui_->ToolButton43, ui_->ToolButton58);
    ui_->ToolButton55->setIcon(icon(QStyle::SP_ArrowRight));
    ui_->ToolButton57->setIcon(icon(QStyle::SP_DialogCancelButton));

    connect(ui_->ToolButton36, &QAction::triggered, this, &ChapterScenePage::addchapter);
    connect(ui_->ToolButton37, &QAction::triggered, this, [this] {
        showSceneTab();
        addsection();
    });
    connect(ui_->ToolButton38, &QAction::triggered, this, &ChapterScenePage::delchapter);
    connect(ui_->ToolButton39, &QAction::triggered, this, &ChapterScenePage::chapterpostit);
    connect(ui_->ToolButton41, &QAction::triggered, this, &ChapterScenePage::chapter2txt);
    connect(ui_->ToolButton49, &QAction::triggered, this, &ChapterScenePage::linkChapterFile);
    connect(ui_->ToolButton59, &QAction::triggered, this, &ChapterScenePage::unlinkChapterFile);
    connect(ui_->ToolButton42, &QAction::triggered, this, &ChapterScenePage::addsection);
    connect(ui_->ToolButton44, &QAction::triggered, this, &ChapterScenePage::delsection);
    connect(ui_->ToolButton45, &QAction::triggered, this, &ChapterScenePage::scenepostit);
    connect(ui_->ToolButton47, &QAction::triggered, this, &ChapterScenePage::section2txt);
    connect(ui_->ToolButton43, &QAction::triggered, this, &ChapterScenePage::linkSceneFile);
    connect(ui_->ToolButton58, &QAction::triggered, this, &ChapterScenePage::unlinkSceneFile);
    connect(ui_->ToolButton55, &QAction::triggered, this, &ChapterScenePage::addCastMember);
    connect(ui_->ToolButton57, &QAction::triggered, this, &ChapterScenePage::deleteCastMember);
}

// --- Tabs and toolbars -----------------------------------------------------------------------

void ChapterScenePage::showChapterTab() {
    QTabWidget* tabs = ui_->ChapterSceneTabs;
    const int chapter = tabs->indexOf(ui_->ChapterSheet);
    tabs->setTabVisible(chapter, true);
    tabs->setCurrentIndex(chapter);
    tabs->setTabVisible(tabs->indexOf(ui_->SceneSheet), false);
}

void ChapterScenePage::showSceneTab() {
    QTabWidget* tabs = ui_->ChapterSceneTabs;
    const int scene = tabs->indexOf(ui_->SceneSheet);
    tabs->setTabVisible(scene, true);
    tabs->setCurrentIndex(scene);
    tabs->setTabVisible(tabs->indexOf(ui_->ChapterSheet), false);
}

bool ChapterScenePage::chapterTabShowing() const { return ui_->ChapterSceneTabs->currentWidget() == ui_->ChapterSheet; }

bool ChapterScenePage::sceneTabShowing() const { return ui_->ChapterSceneTabs->currentWidget() == ui_->SceneSheet; }

void ChapterScenePage::setCastTabVisible(bool visible) {
    QTabWidget* tabs = ui_->SceneTabs;
    if (!visible)
        tabs->setCurrentWidget(ui_->SceneDataSheet);
    tabs->setTabVisible(tabs->indexOf(ui_->TabSheet15), visible);
}

bool ChapterScenePage::canAddScene() const {
    // A new scene goes under the selected chapter or beside the selected scene.
    return !model_->isEmpty() && ui_->TreeView2->selectedNode().isValid();
}

void ChapterScenePage::setChapterToolbarBrowse() {
    ui_->ToolButton36->setEnabled(true);
    ui_->ToolButton37->setEnabled(canAddScene());
    ui_->ToolButton38->setEnabled(chapter_.hasNode());
    ui_->ToolButton39->setEnabled(false);
    ui_->ToolButton49->setEnabled(chapter_.kind == Shown::Record);
    ui_->ToolButton59->setEnabled(chapter_.kind == Shown::Record);
}

void ChapterScenePage::setChapterToolbarEdit() {
    ui_->ToolButton36->setEnabled(false);
    ui_->ToolButton37->setEnabled(false);
    ui_->ToolButton38->setEnabled(false);
    ui_->ToolButton39->setEnabled(true);
    // A new chapter has no row yet, so nothing to link.
    ui_->ToolButton49->setEnabled(chapter_.kind == Shown::Record);
    ui_->ToolButton59->setEnabled(chapter_.kind == Shown::Record);
}

void ChapterScenePage::setSceneToolbarBrowse() {
    ui_->ToolButton42->setEnabled(canAddScene());
    ui_->ToolButton44->setEnabled(scene_.hasNode());
    ui_->ToolButton45->setEnabled(false);
    ui_->ToolButton43->setEnabled(scene_.kind == Shown::Record);
    ui_->ToolButton58->setEnabled(scene_.kind == Shown::Record);
}

void ChapterScenePage::setSceneToolbarEdit() {
    ui_->ToolButton42->setEnabled(false);
    ui_->ToolButton44->setEnabled(false);
    ui_->ToolButton45->setEnabled(true);
    ui_->ToolButton43->setEnabled(scene_.kind == Shown::Record);
    ui_->ToolButton58->setEnabled(scene_.kind == Shown::Record);
}

void ChapterScenePage::updateEditorEnabling() {
    // Editors that show no record (nothing chosen, or a node whose code matches no row) are
    // greyed, so nothing typed there can be saved into some other record.
    ui_->ChapterTabs->setEnabled(chapter_.editable());
    ui_->SceneDataSheet->setEnabled(scene_.editable());
    ui_->SceneTabs->setEnabled(scene_.editable());
    ui_->TabSheet15->setEnabled(scene_.kind == Shown::Record);
}

void ChapterScenePage::pressF4() {
    // F4 saves only a record whose editing has begun; a new record's first save is the button's.
    store::Workspace& ws = context().workspace;
    if (chapterTabShowing() && ws.chapterx().state() == store::TableView::State::Edit)
        chapterpostit();
    else if (sceneTabShowing() && ws.sectionall().state() == store::TableView::State::Edit)
        scenepostit();
}

void ChapterScenePage::TabSheet37Show() {
    attachCastGrid();
    // The current book changed without its trees being rebuilt (a new book, say): show its tree.
    if (currentBookKey() != treeBookKey_)
        loadsectiontreedata();
    clearChapterEditors();
    ui_->ToolButton39->setEnabled(false);
    // The chapter editors were just emptied: unless a new chapter is being entered, they show
    // no record any more, and the chapter node must not stay selected as if they did.
    if (chapter_.kind != Shown::New) {
        chapter_ = Shown();
        if (chapterTabShowing())
            ui_->TreeView2->clearSelectedNode();
    }
    if (model_->isEmpty()) {
        ui_->TreeView2->setEnabled(false);
        for (QAction* a : {ui_->ToolButton38, ui_->ToolButton37, ui_->ToolButton49, ui_->ToolButton59,
                           ui_->ToolButton43, ui_->ToolButton58})
            a->setEnabled(false);
    } else {
        ui_->TreeView2->setEnabled(true);
        model_->sortAll();
        ui_->ToolButton38->setEnabled(chapter_.hasNode());
        ui_->ToolButton37->setEnabled(chapter_.kind != Shown::New && canAddScene());
        ui_->ToolButton49->setEnabled(chapter_.kind == Shown::Record);
        ui_->ToolButton59->setEnabled(chapter_.kind == Shown::Record);
        ui_->ToolButton43->setEnabled(scene_.kind == Shown::Record);
        ui_->ToolButton58->setEnabled(scene_.kind == Shown::Record);
    }
    updateEditorEnabling();
}

// --- Drop-downs and the book title --------------------------------------------------------------

void ChapterScenePage::setComboItems(QComboBox* combo, const QStringList& items) {
    // The list is replaced as a whole; the text shown stays as it was.
    const QString text = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

std::vector<std::pair<QComboBox*, store::PickList>> ChapterScenePage::pickListCombos() const {
    return {{ui_->ComboBox4, store::PickList::Weather},
            {ui_->ComboBox5, store::PickList::Mood},
            {ui_->ComboBox6, store::PickList::CastNames},
            {ui_->ComboBox7, store::PickList::PlotCodes}};
}

void ChapterScenePage::onPickListChanged(store::PickList list, const QStringList& items) {
    for (const auto& [combo, shown] : pickListCombos())
        if (shown == list)
            setComboItems(combo, items);
}

void ChapterScenePage::refreshBookTitle() {
    store::TableView& book = context().workspace.book();
    ui_->DBText10->setText(book.isOpen() ? book.text(QStringLiteral("title")) : QString());
}

void ChapterScenePage::refuse(const QString& text) { context().prompter.information(ui::Prompter::Tone::Refusal, text); }

void ChapterScenePage::showError(const QString& text) {
    ui::showError(context().prompter, text);
}

} // namespace inkhaven::structure
