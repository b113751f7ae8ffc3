/*
 * Builds the modeless Configure dialog: an appearance tab whose buttons edit the WindowLook
 * settings and apply each change to the main window at once, three TableGrid tabs over workspace
 * views, and a trees tab where two TreeTextBox editors share one ViewNavigation over the book
 * view. The constructor only lays out widgets and connects signals; the grids and tree boxes are
 * bound to their views in attachGrids, on the first show that finds the workspace open, and
 * gridsAttached_ keeps that to a single time. The View Tables combo is filled from browsedItems
 * and browsedView maps the same index to a view, so the two must keep the same order. Moving the
 * mouse over Button12 with Ctrl and Alt held reveals the two hidden maintenance tabs.
 */
#include "custom/configuredialog.h"

#include "custom/storedlook.h"
#include "custom/treetextbox.h"
#include "custom/windowlook.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "ui/appearance.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/tablegrid.h"
#include "ui/texts.h"
#include "ui/viewnavigation.h"

#include "ui_configuredialog.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace inkhaven::custom {
namespace {

using Action = ui::RecordNavigator::Action;

// The columns of the "Edit Lists Items" grid.
QList<ui::TableGrid::Column> listItemColumns() {
    // Each entry gives a column key, the caption shown in its header and a width; keys are passed
    // exactly as written, case included.
    return {
        {QStringLiteral("booktype"), QStringLiteral("Book Type"), 100},
        {QStringLiteral("gender"), QStringLiteral("Gender"), 100},
        {QStringLiteral("special"), QStringLiteral("Special"), 100},
        {QStringLiteral("role"), QStringLiteral("Role"), 94},
        {QStringLiteral("weather"), QStringLiteral("Weather"), 100},
        {QStringLiteral("mood"), QStringLiteral("Mood"), 100},
        {QStringLiteral("genre"), QStringLiteral("Genre"), 100},
        {QStringLiteral("genotype"), QStringLiteral("Genotype"), 100},
        {QStringLiteral("bodytype"), QStringLiteral("Bodytype"), 100},
        {QStringLiteral("Height"), QStringLiteral("Height"), 100},
        {QStringLiteral("hairtype"), QStringLiteral("Hairtype"), 100},
        {QStringLiteral("facetype"), QStringLiteral("Facetype"), 100},
        {QStringLiteral("Education"), QStringLiteral("Education"), 100},
        {QStringLiteral("Occupation"), QStringLiteral("Occupation"), 100},
        {QStringLiteral("location"), QStringLiteral("Location"), 103},
    };
}

// The items of the "View Tables" drop-down, in its order (browsedView gives their views).
constexpr const char* browsedItems[] = {"book", "chapter",      "section",   "character",
                                        "plot", "section char", "book char", "Listdata"};

// Fills an empty placeholder widget with a TableGrid in a margin-free vertical layout, gives the
// inner grid and navigator the object names passed in, and limits the navigator to the listed
// actions; the layout and grid are parented to place.
ui::TableGrid* placeGrid(QWidget* place, ui::Prompter& prompter, const QString& gridName, const QString& navigatorName,
                         std::initializer_list<Action> actions) {
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new ui::TableGrid(prompter, place);
    grid->grid()->setObjectName(gridName);
    grid->navigator()->setObjectName(navigatorName);
    grid->setNavigatorActions(actions);
    layout->addWidget(grid);
    return grid;
}

} // namespace

ConfigureDialog::ConfigureDialog(WindowLook& look, store::Workspace& workspace, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ConfigureDialog>()), workspace_(workspace), prompter_(prompter),
      look_(look) {
    // setupUi must run first: every ui_ member used below, including the placeholders that
    // placeGrid fills, is created here.
    ui_->setupUi(this);
    // Modeless, so the main window stays usable while the dialog is open.
    setModal(false);
    setUpAppearanceTab();

    // The list-items grid offers no Edit or Refresh, and the categories grid below offers only
    // Insert, Delete and Post.
    listItems_ = placeGrid(ui_->listItemsGridPlace, prompter, QStringLiteral("DBGrid1"), QStringLiteral("DBNavigator1"),
                           {Action::Insert, Action::Delete, Action::Post, Action::Cancel});
    tables_ = placeGrid(ui_->tablesGridPlace, prompter, QStringLiteral("DBGrid2"), QStringLiteral("DBNavigator2"),
                        {Action::Insert, Action::Delete, Action::Edit, Action::Post, Action::Cancel, Action::Refresh});
    categories_ = placeGrid(ui_->categoriesGridPlace, prompter, QStringLiteral("DBGrid3"),
                            QStringLiteral("DBNavigator3"), {Action::Insert, Action::Delete, Action::Post});
    // The trees tab has no grid, so its navigator is the one from the form, driven by a
    // ViewNavigation that gets its view later, in attachGrids.
    ui_->DBNavigator4->addActions(
        {Action::Insert, Action::Delete, Action::Edit, Action::Post, Action::Cancel, Action::Refresh});
    treesNavigation_ = new ui::ViewNavigation(ui_->DBNavigator4, prompter, this);
    // Starting sizes of the two splitter panes; stretch factor 1 on the second pane gives it the
    // extra room when the dialog grows.
    ui_->treesSplitter->setSizes({96, 400});
    ui_->treesSplitter->setStretchFactor(1, 1);

    // Items are added in browsedItems order, so combo index i is the view browsedView(i) returns.
    for (const char* item : browsedItems)
        ui_->cb->addItem(QString::fromLatin1(item));
    ui_->cb->setPlaceholderText(ui::texts::select);
    // Nothing is selected at first, so the placeholder shows and attachGrids falls back to the
    // book view.
    ui_->cb->setCurrentIndex(-1);
    // QComboBox emits activated only on a user's choice, not on a programmatic index change, so
    // setting the index above does not browse anything.
    connect(ui_->cb, &QComboBox::activated, this, &ConfigureDialog::cbChange);

    connect(ui_->Button12, &QPushButton::clicked, this, &ConfigureDialog::Button12Click);
    // The filter lets eventFilter see mouse moves over this button for the Ctrl+Alt reveal.
    ui_->Button12->installEventFilter(this);

    // The maintenance tabs are there but hidden until asked for.
    ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->TabSheet3), false);
    ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->TabSheet5), false);
}

ConfigureDialog::~ConfigureDialog() = default;

// Each appearance button opens a dialog through WindowLook; only when a value is chosen is the
// setting changed in place and applied to the main window, so a cancelled dialog leaves both
// untouched.
void ConfigureDialog::setUpAppearanceTab() {
    struct Choice {
        QToolButton* button;
        std::function<void()> choose;
    };
    // Both outlive the dialog: the main window keeps its look.
    AppearanceSettings& settings = look_.settings();
    ui::Appearance& appearance = look_.appearance();
    const Choice choices[] = {
        {ui_->selectorsFontButton,
         [this, &settings, &appearance] {
             // The selectors take both the new font and the colour stored inside that font
             // description.
             if (look_.chooseFont(settings.selectorsFont))
                 appearance.setSelectorsFont(fontFromDescription(settings.selectorsFont),
                                             colourFromStored(settings.selectorsFont.colour));
         }},
        {ui_->selectorsFontColorButton,
         [this, &settings, &appearance] {
             // This colour is the one held inside the selectors font, and descriptionFromFont
             // keeps it, so a later font choice does not lose it.
             if (look_.chooseColour(settings.selectorsFont.colour))
                 appearance.setSelectorsTextColour(colourFromStored(settings.selectorsFont.colour));
         }},
        {ui_->selectorColorButton,
         [this, &settings, &appearance] {
             if (look_.chooseColour(settings.selectorColour))
                 appearance.setSelectionColour(colourFromStored(settings.selectorColour));
         }},
        {ui_->gridColorButton,
         [this, &settings, &appearance] {
             if (look_.chooseColour(settings.gridColour))
                 appearance.setGridColour(colourFromStored(settings.gridColour));
         }},
        {ui_->labelsFontButton,
         [this, &settings] {
             // Labels are applied through WindowLook, by the same calls applyAll uses when the
             // settings are loaded.
             if (look_.chooseFont(settings.labelsFont))
                 look_.setlabelfonts();
         }},
        {ui_->labelsFontColorButton,
         [this, &settings] {
             // The labels colour is a setting of its own, apart from the colour inside the labels
             // font.
             if (look_.chooseColour(settings.labelsColour))
                 look_.setlabelfontcolor();
         }},
        {ui_->editsFontButton,
         [this, &settings, &appearance] {
             // After a font choice the edits take the colour stored in that font description,
             // together with the new font.
             if (look_.chooseFont(settings.editsFont)) {
                 appearance.setEditsFont(fontFromDescription(settings.editsFont));
                 appearance.setEditsColour(colourFromStored(settings.editsFont.colour));
             }
         }},
        {ui_->editsFontColorButton,
         [this, &settings, &appearance] {
             // Sets only the colour, from the separate editsColour setting, which applyAll also
             // uses when loading.
             if (look_.chooseColour(settings.editsColour))
                 appearance.setEditsColour(colourFromStored(settings.editsColour));
         }},
    };
    for (const Choice& c : choices) {
        // Every choice button gets the same icon.
        c.button->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        connect(c.button, &QToolButton::clicked, this, c.choose);
    }
    ui_->saveButton->setIcon(ui::themeIcon(QStringLiteral("document-save")));
    // Saving only writes the settings to the config rows, since each one was applied to the window
    // as it was chosen; WindowLook shows its own messages when the save fails.
    connect(ui_->saveButton, &QToolButton::clicked, this, [this] { look_.saveconfig(); });
}

void ConfigureDialog::Button12Click() {
    // Does nothing while no workspace is open.
    if (workspace_.isOpen())
        workspace_.loadlist();
}

// The index must match the position in browsedItems; -1 (nothing chosen) or any other index
// outside 0 to 7 gives nullptr. The views belong to the workspace, not the dialog.
store::TableView* ConfigureDialog::browsedView(int index) const {
    switch (index) {
    case 0:
        return &workspace_.book();
    case 1:
        return &workspace_.chapterx();
    case 2:
        return &workspace_.sectionall();
    case 3:
        return &workspace_.character();
    case 4:
        return &workspace_.plot();
    case 5:
        return &workspace_.sectionChar();
    case 6:
        return &workspace_.bookSectionchar();
    case 7:
        return &workspace_.ddlist();
    default:
        return nullptr;
    }
}

void ConfigureDialog::cbChange(int index) {
    // With no valid choice the browser keeps the view it shows.
    if (store::TableView* view = browsedView(index))
        tables_->setView(*view);
}

void ConfigureDialog::attachGrids() {
    // The grids read their views only once the dialog is first shown, not at start-up.
    if (gridsAttached_ || !workspace_.isOpen())
        return;
    // Set before binding so that later shows never bind again; while the workspace is closed the
    // flag stays false and the next show tries again.
    gridsAttached_ = true;
    // The list-items grid shows only the listed columns of ddlist, the same view that item 7 of
    // View Tables browses in full.
    listItems_->setView(workspace_.ddlist(), listItemColumns());
    // Keeps a choice made before the first show; with none, currentIndex is -1, browsedView gives
    // nullptr and the book view is shown.
    tables_->setView(browsedView(ui_->cb->currentIndex()) ? *browsedView(ui_->cb->currentIndex()) : workspace_.book());
    // The single category column is given a width of 0 and is then stretched to fill the header.
    categories_->setView(workspace_.ideaCategory(), {{QStringLiteral("category"), QStringLiteral("Category"), 0}});
    categories_->grid()->horizontalHeader()->setStretchLastSection(true);
    store::TableView& book = workspace_.book();
    // Both tree boxes edit columns of the current book row, are owned by their text boxes as
    // QObject children, and refresh themselves when the book's current row changes or the view
    // resets.
    plotTree_ = new TreeTextBox(ui_->DBMemo1, book, QStringLiteral("treeplot"), QStringLiteral("plot tree"), prompter_);
    sectionTree_ = new TreeTextBox(ui_->DBMemo2, book, QStringLiteral("treeplotsection"),
                                   QStringLiteral("chapter and scene tree"), prompter_);
    treesNavigation_->setView(&book);
    // Every navigator action is checked first; && short-circuits, so when the plot tree holds an
    // unreadable line the section tree is not checked and only one message appears.
    treesNavigation_->setBeforeAction([this] { return plotTree_->checkWritten() && sectionTree_->checkWritten(); });
    // Cancel drops unwritten text in both boxes by reloading the stored values.
    connect(treesNavigation_, &ui::ViewNavigation::cancelled, this, [this] {
        plotTree_->refresh();
        sectionTree_->refresh();
    });
}

void ConfigureDialog::showEvent(QShowEvent* event) {
    // The base handler runs first; attachGrids then binds the views on the first show that finds
    // the workspace open.
    QDialog::showEvent(event);
    attachGrids();
    // FormShow: the list items start at their first row.
    store::TableView& items = workspace_.ddlist();
    // A pending edit that cannot be stored keeps the view where it was; the view has said why.
    if (items.isOpen() && !items.first())
        return;
}

bool ConfigureDialog::maintenanceTabsShown() const {
    // showMaintenanceTabs reveals both maintenance tabs together, so TabSheet3 alone stands for
    // the pair.
    return ui_->PageControl1->isTabVisible(ui_->PageControl1->indexOf(ui_->TabSheet3));
}

void ConfigureDialog::showMaintenanceTabs() {
    ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->TabSheet3), true);
    ui_->PageControl1->setTabVisible(ui_->PageControl1->indexOf(ui_->TabSheet5), true);
}

bool ConfigureDialog::eventFilter(QObject* watched, QEvent* event) {
    // Pointing at "Update" with exactly Ctrl and Alt held, and no mouse button, reveals the
    // maintenance tabs for the rest of the run.
    if (watched == ui_->Button12 && event->type() == QEvent::MouseMove) {
        // A MouseMove event is a QMouseEvent, so the static cast holds.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The modifier test is exact: with Shift also held, or any mouse button pressed, nothing
        // is revealed.
        if (mouse->modifiers() == (Qt::ControlModifier | Qt::AltModifier) && mouse->buttons() == Qt::NoButton)
            showMaintenanceTabs();
    }
    // The event is always passed on, so the button still gets its mouse moves.
    return QDialog::eventFilter(watched, event);
}

} // namespace inkhaven::custom
