#include "plot/plotpage.h"

#include "plot/plotmoves.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codecheck.h"
#include "tree/codetree.h"
#include "tree/codetreemodel.h"
#include "tree/codetreeview.h"
#include "tree/columnmenu.h"
#include "ui/booktree.h"
#include "ui/entrywatcher.h"
#include "ui/keyboard.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/recordtoolbar.h"
#include "ui/scratcharea.h"
#include "ui/standardicon.h"
#include "ui/texts.h"
#include "ui/typedtext.h"

#include "ui_plotpage.h"

#include <QAction>
#include <QMenu>

namespace inkhaven::plot {

namespace {
using BookTree = store::Workspace::BookTree;
const QString plotTitlePlaceholder = QStringLiteral("<Plot Title>");
const QString plotCodePlaceholder = QStringLiteral("<Plot Code>");
} // namespace

PlotPage::PlotPage(ui::PageContext& context, QWidget* parent)
    : Page(context, parent), ui_(std::make_unique<Ui::PlotPage>()), book_(context.workspace) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet10"));
    setAccessibleName(caption());
    ui_->PlotSplitter->setStretchFactor(0, 1);
    ui_->PlotSplitter->setStretchFactor(1, 1);

    setUpTree();
    setUpRecords();
    // Nothing to edit until a plot is chosen or a new one begun. The tree is the workspace's:
    // a page built after a book was selected shows that book's plots at once.
    ui_->TreeView1->setEnabled(!model_->isEmpty());
    ui_->PlotEditor->setEnabled(!model_->isEmpty());
}

PlotPage::~PlotPage() = default;

tree::CodeTreeView& PlotPage::treeView() const { return *ui_->TreeView1; }

void PlotPage::setUpTree() {
    store::Workspace& ws = context().workspace;
    tree::CodeTreeView* tree = ui_->TreeView1;
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    const QIcon picture = ui::themeIcon(QStringLiteral("text-x-generic"));
    model_ = ui::showBookTree(context(), BookTree::Plot, *tree, picture, picture, *this);
    model_->setLevelNames(QStringLiteral("Plot"), QStringLiteral("Sub plot"));
    connect(&ws.plotTree(), &tree::CodeTree::resetDone, this, &PlotPage::resetAfterRebuild);
    connect(tree, &tree::CodeTreeView::clickedAnywhere, this, &PlotPage::nodeSelected);
    connect(tree, &tree::CodeTreeView::keyReleased, this, &PlotPage::nodeSelected);
    connect(tree, &tree::CodeTreeView::dragStarting, this, &PlotPage::noteDragged);
    connect(tree, &tree::CodeTreeView::dropRequested, this, &PlotPage::dropOnTree);
    connect(tree, &QWidget::customContextMenuRequested, this, &PlotPage::showTreeMenu);

    const auto add = [this](const char* name, const QString& text, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const QList<QAction*> records{
        add("AddPlot1", QStringLiteral("Add "), &PlotPage::addplotbut),
        add("AddSubPlot1", QStringLiteral("Add Sub"), &PlotPage::addsubplotbut),
        add("DeletePlot1", QStringLiteral("Del"), &PlotPage::deleteplot),
    };
    const QList<QAction*> arrangement{
        add("Drag1", QStringLiteral("Drag"), &PlotPage::startMenuDrag),
        add("Up1", QStringLiteral("Up"), &PlotPage::moveUp),
        add("Down1", QStringLiteral("Down"), &PlotPage::moveDown),
        add("ExpandAll1", QStringLiteral("Expand All"), &PlotPage::expandAll),
        add("CollapseAll1", QStringLiteral("Collapse All"), &PlotPage::collapseAll),
    };
    treeMenu_ = tree::makeColumnMenu({records, arrangement}, this);
    treeMenu_->setObjectName(QStringLiteral("PlotMenu"));
}

void PlotPage::setUpRecords() {
    const ui::RecordPageControls controls{.list = nullptr,
                                          .listColumn = {},
                                          .navigator = nullptr,
                                          .toolBar = ui_->PlotToolBar,
                                          .createNew = ui_->PlotCreateNew,
                                          .remove = ui_->PlotDelete,
                                          .save = ui_->PlotSave,
                                          .copy = ui_->PlotCopy,
                                          .editor = ui_->PlotEditor};
    // A plot's record, its node and the stored tree are written together; the editors show the
    // record of the node selected last.
    ui::RecordPageRules rules{.needsSavedBook = true,
                              .deleteQuestion = QStringLiteral("Delete selected plot and it's sub plots?"),
                              .deleteRecord = [this] { return deleteSelectedPlot(); },
                              .pageChoosesRecord = true,
                              .saveRecord = [this] { return saveEditedPlot(); },
                              .saveNewRecord = [this] { return addPlot(); }};
    records_ = new ui::RecordPageController(*this, context(), book_.view(), *this, controls, std::move(rules));
    // "Create New Sub Plot" goes with "Create New Plot".
    ui_->PlotCreateSub->setIcon(ui::themeIcon(QStringLiteral("folder-new")));
    records_->toolBar().addCreateAction(ui_->PlotCreateSub);
    ui_->PlotCreateSub->setEnabled(true);
    connect(ui_->PlotCreateSub, &QAction::triggered, this, &PlotPage::addsubplotbut);
    ui::setShortcut(ui_->PlotCreateSub, ui::keys::createBelow);
    connect(ui_->PlotDelete, &QAction::triggered, this, &PlotPage::followDeletion);

    auto* entries = new ui::EntryWatcher(this);
    entries->watch({ui_->PlotCode, ui_->PlotTitle, ui_->PlotBegin, ui_->PlotEnding});
    connect(entries, &ui::EntryWatcher::entered, this, &PlotPage::editorEntered);
    connect(entries, &ui::EntryWatcher::left, this, &PlotPage::codeLeft);
    // A plot is written by Save alone: choosing another node, a new plot, another page or book
    // asks first about what was typed.
    records_->askBeforeLosing({ui_->PlotCode, ui_->PlotTitle, ui_->PlotBegin, ui_->PlotEnding});
}

// --- The editor ------------------------------------------------------------------------------

PlotFields PlotPage::editorFields() const {
    return PlotFields{ui_->PlotCode->text(), ui_->PlotTitle->text(), ui::typedText(ui_->PlotBegin),
                      ui::typedText(ui_->PlotEnding)};
}

void PlotPage::showFields(const PlotFields& fields) {
    ui_->PlotCode->setText(fields.code);
    ui_->PlotTitle->setText(fields.title);
    ui_->PlotBegin->setPlainText(fields.begin);
    ui_->PlotEnding->setPlainText(fields.ending);
}

void PlotPage::clearEditors() { showFields(PlotFields()); }

bool PlotPage::adding() const { return records_->isEnteringNew(); }

void PlotPage::fillEditors() {
    const int row = store::findRowByKey(book_.view(), records_->shownRecord().key);
    // A node without a record: the editor shows nothing rather than another plot.
    if (records_->shownRecord().key == 0 || row < 0)
        clearEditors();
    else
        showFields(book_.fieldsAt(row));
}

bool PlotPage::collectEditors() { return !refuseInput(editorFields()); }

void PlotPage::resetEditors(Reset why) {
    if (why != Reset::NewRecord) {
        mode_ = Mode::None;
        shownNode_ = QPersistentModelIndex();
        clearEditors();
        return;
    }
    const Mode mode = enteringSubPlot_ ? Mode::AddSubPlot : Mode::AddPlot;
    ui_->TreeView1->setEnabled(true);
    ui_->PlotBegin->clear();
    ui_->PlotEnding->clear();
    ui_->PlotTitle->setText(plotTitlePlaceholder);
    // "Create New Plot" keeps the code shown.
    if (mode == Mode::AddSubPlot)
        ui_->PlotCode->setText(plotCodePlaceholder);
    mode_ = mode;
    shownNode_ = QPersistentModelIndex();
    // The codes are checked against the plots as stored now.
    [[maybe_unused]] const bool read = store::refreshtable(book_.view());
}

QString PlotPage::recordText() { return plot::plot2txt(editorFields()); }

QWidget* PlotPage::firstEditor() { return ui_->PlotCode; }

tree::CodeNode* PlotPage::selectedNode() const { return model_->nodeFor(ui_->TreeView1->selectedNode()); }

bool PlotPage::showsSelectedRecord() const {
    return records_->shownRecord().key != 0 && shownNode_.isValid() &&
           QModelIndex(shownNode_) == ui_->TreeView1->selectedNode();
}

void PlotPage::editorEntered(QWidget* editor) {
    const bool texts = editor == ui_->PlotBegin || editor == ui_->PlotEnding;
    if (adding()) {
        // The begin and ending of a new plot are typed without changing anything else.
        if (texts)
            return;
        records_->startEditing();
        if (editor == ui_->PlotTitle && ui_->PlotTitle->text() == plotTitlePlaceholder)
            ui_->PlotTitle->clear();
        return;
    }
    // An edit only ever changes the plot of the selected node, so it needs that plot shown.
    if (!showsSelectedRecord())
        return;
    mode_ = Mode::Edit;
    records_->startEditing();
}

void PlotPage::codeLeft(QWidget* editor) {
    if (editor != ui_->PlotCode || !adding())
        return;
    if (book_.plotcodeexist(ui_->PlotCode->text())) {
        ui_->PlotCode->clear();
        refuse(ui::texts::codeInUse, ui_->PlotCode);
    }
}

void PlotPage::refuse(const QString& text, QWidget* focus) {
    context().prompter.information(ui::Prompter::Tone::Refusal, text);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// --- Records ---------------------------------------------------------------------------------

void PlotPage::addplotbut() { records_->createNew(); }

void PlotPage::addsubplotbut() {
    enteringSubPlot_ = true;
    records_->createNew();
    enteringSubPlot_ = false;
}

bool PlotPage::refuseInput(const PlotFields& fields) {
    if (fields.code.isEmpty()) {
        refuse(QStringLiteral("Please enter plot code!"), ui_->PlotCode);
        return true;
    }
    if (const auto problem = plotFieldsProblem(fields)) {
        // What the columns cannot hold is refused before it reaches the database; the text
        // stays for the author to correct.
        const bool codeAtFault = tree::treeCodeProblem(fields.code, codeLength).has_value();
        refuse(*problem, codeAtFault ? static_cast<QWidget*>(ui_->PlotCode) : ui_->PlotTitle);
        return true;
    }
    if (adding() && book_.plotcodeexist(fields.code)) {
        ui_->PlotCode->clear();
        refuse(ui::texts::codeInUse, ui_->PlotCode);
        return true;
    }
    return false;
}

void PlotPage::postplot() { records_->save(); }

bool PlotPage::addPlot() {
    if (!mayStoreTree())
        return false;
    tree::CodeNode* anchor = anchorNode();
    context().scratch.clear();
    // A failed add has been said; the author's input stays for another try.
    const PlotFields fields = editorFields();
    tree::CodeNode* added =
        mode_ == Mode::AddSubPlot ? book_.addsubplot(anchor, fields) : book_.addplot(anchor, fields);
    if (!added)
        return false;
    ui_->TreeView1->setEnabled(true);
    if (added->parent() != nullptr && !added->parent()->isRoot())
        ui_->TreeView1->expand(model_->indexFor(added->parent()));
    // The new node is not selected: the editor shows no stored record until a node is.
    mode_ = Mode::None;
    ui_->TreeView1->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PlotPage::saveEditedPlot() {
    if (mode_ != Mode::Edit || !showsSelectedRecord() || !mayStoreTree())
        return false;
    context().scratch.clear();
    if (!book_.savePlot(records_->shownRecord().key, model_->nodeFor(shownNode_), editorFields()))
        return false;
    ui_->TreeView1->setEnabled(true);
    ui_->TreeView1->setFocus(Qt::OtherFocusReason);
    return true;
}

void PlotPage::deleteplot() {
    records_->remove();
    followDeletion();
}

bool PlotPage::deleteSelectedPlot() {
    tree::CodeNode* node = selectedNode();
    if (!node) {
        refuse(QStringLiteral("Please select a plot in the tree first!"), nullptr);
        return false;
    }
    if (!mayStoreTree())
        return false;
    const int row = book_.recordRow(node);
    const qint64 ownKey = row >= 0 ? book_.view().rowKeyAt(row) : 0;
    context().scratch.clear();
    ui_->TreeView1->clearSelectedNode();
    if (!book_.deleteplot(node, ownKey))
        return false;
    mode_ = Mode::None;
    return true;
}

void PlotPage::followDeletion() {
    if (!book_.view().isEmpty())
        return;
    ui_->TreeView1->setEnabled(false);
    ui_->PlotEditor->setEnabled(false);
    ui_->PlotDelete->setEnabled(false);
}

void PlotPage::plot2txt() { records_->copy(); }

void PlotPage::TabSheet10Show() {
    const bool sub = ui_->PlotCreateSub->isEnabled();
    // The page shows no plot until a node is selected; an unfinished add or edit is over. No
    // node stays highlighted either, so that what "Delete" would remove is always what the
    // editor shows.
    ui_->TreeView1->clearSelectedNode();
    highlighted_ = QPersistentModelIndex();
    records_->showChosen(ui::RecordIdentity());
    records_->pageShown();
    const bool hasNodes = !model_->isEmpty();
    ui_->TreeView1->setEnabled(hasNodes);
    ui_->PlotEditor->setEnabled(hasNodes);
    // "Delete" goes with a tree that has nodes; "Create New Sub Plot" stays as it is.
    if (hasNodes)
        records_->toolBar().browse();
    ui_->PlotCreateSub->setEnabled(sub);
}

void PlotPage::pressF4() { records_->pressF4(); }

// --- The tree --------------------------------------------------------------------------------

void PlotPage::nodeSelected() {
    QPersistentModelIndex index = ui_->TreeView1->selectedNode();
    if (!index.isValid())
        return;
    // Typing that showing the node would drop is settled first, with the node it was typed
    // for highlighted again (a save acts on it; a new plot goes beside it). Staying keeps that
    // node highlighted; a save may move the highlight, so the chosen node is highlighted again.
    if (records_->hasUnsavedTyping()) {
        if (highlighted_.isValid())
            ui_->TreeView1->selectNode(highlighted_);
        else
            ui_->TreeView1->clearSelectedNode();
        if (!records_->settleUnsavedTyping())
            return;
        if (!index.isValid())
            return;
        ui_->TreeView1->selectNode(index);
    }
    highlighted_ = index;
    // Selecting a node ends an unfinished add or edit and drops what was typed.
    mode_ = Mode::None;
    const int row = book_.recordRow(model_->nodeFor(index));
    records_->showChosen(
        ui::RecordIdentity{ui::RecordIdentity::Kind::Stored, row >= 0 ? book_.view().rowKeyAt(row) : 0});
    shownNode_ = index;
}

void PlotPage::loadtreedata() {
    // The tree being read again puts the page back to showing nothing (resetAfterRebuild); a
    // text that cannot be read completely is said right after (see ui::showBookTree).
    [[maybe_unused]] const auto error = context().workspace.loadTree(BookTree::Plot);
}

void PlotPage::resetAfterRebuild() {
    // The old nodes are gone and the book may be another one: nothing is being added or
    // changed any more.
    mode_ = Mode::None;
    dragged_ = QPersistentModelIndex();
    TabSheet10Show();
}

bool PlotPage::mayStoreTree() {
    return ui::mayStoreBookTree(context(), BookTree::Plot,
                                QStringLiteral("The stored plot tree of this book could not be read completely. "
                                               "Replace the stored plot tree with the part shown?"));
}

bool PlotPage::savetreedata() { return mayStoreTree() && ui::storeBookTree(context(), BookTree::Plot); }

tree::CodeNode* PlotPage::anchorNode() const {
    if (tree::CodeNode* selected = selectedNode())
        return selected;
    tree::CodeTreeView* tree = ui_->TreeView1;
    QModelIndex top = tree->indexAt(QPoint(1, 1));
    if (!top.isValid())
        top = model_->index(0, 0);
    return model_->nodeFor(top);
}

void PlotPage::moveUp() {
    if (tree::CodeNode* node = selectedNode())
        plot::moveUp(model_->tree(), node);
    ui_->TreeView1->setFocus(Qt::OtherFocusReason);
}

void PlotPage::moveDown() {
    if (tree::CodeNode* node = selectedNode())
        plot::moveDown(model_->tree(), node);
    ui_->TreeView1->setFocus(Qt::OtherFocusReason);
}

void PlotPage::expandAll() { ui_->TreeView1->expandAll(); }

void PlotPage::collapseAll() { ui_->TreeView1->collapseAll(); }

void PlotPage::showTreeMenu(const QPoint& point) { treeMenu_->popup(ui_->TreeView1->viewport()->mapToGlobal(point)); }

void PlotPage::noteDragged() { dragged_ = ui_->TreeView1->selectedNode(); }

void PlotPage::startMenuDrag() {
    if (!ui_->TreeView1->selectedNode().isValid())
        return;
    noteDragged();
    ui_->TreeView1->beginMenuDrag();
}

void PlotPage::dropOnTree(const QPoint& viewportPoint) {
    tree::CodeTreeView* tree = ui_->TreeView1;
    tree::CodeNode* dragged = model_->nodeFor(dragged_);
    dragged_ = QPersistentModelIndex();
    if (!dragged || !tree->selectedNode().isValid())
        return;
    using Part = tree::CodeTreeView::Hit::Part;
    const tree::CodeTreeView::Hit hit = tree->hitAt(viewportPoint);
    DropPlace place = DropPlace::Nowhere;
    switch (hit.part) {
    case Part::Node:
        place = DropPlace::OnNode;
        break;
    case Part::Indent:
        place = DropPlace::BeforeNode;
        break;
    case Part::BelowNodes:
        place = DropPlace::BelowNodes;
        break;
    case Part::Button:
    case Part::RightOfText:
    case Part::Outside:
        break;
    }
    if (!dropNode(model_->tree(), dragged, model_->nodeFor(hit.node), place))
        return;
    // The new parent shows the moved node.
    if (!dragged->parent()->isRoot())
        tree->expand(model_->indexFor(dragged->parent()));
}

} // namespace inkhaven::plot
