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
#include "ui/keyboard.h"
#include "ui/booktree.h"
#include "ui/entrywatcher.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/recordtoolbar.h"
#include "ui/scratcharea.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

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
    setUpEditors();
    // The shared toolbar states; "Create New Sub Plot" goes with "Create New Plot".
    toolBar_ = new ui::RecordToolBar(ui_->PlotToolBar, ui_->PlotCreateNew, ui_->PlotDelete, ui_->PlotSave,
                                     ui_->PlotCopy);
    ui_->PlotCreateSub->setIcon(ui::standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(ui_->PlotCreateNew, &QAction::triggered, this, &PlotPage::addplotbut);
    connect(ui_->PlotCreateSub, &QAction::triggered, this, &PlotPage::addsubplotbut);
    ui::setShortcut(ui_->PlotCreateSub, ui::keys::createBelow);
    connect(ui_->PlotDelete, &QAction::triggered, this, &PlotPage::deleteplot);
    connect(ui_->PlotSave, &QAction::triggered, this, &PlotPage::postplot);
    connect(ui_->PlotCopy, &QAction::triggered, this, &PlotPage::plot2txt);

    // Nothing to edit until a plot is chosen or a new one begun. The tree is the workspace's:
    // a page built after a book was selected shows that book's plots at once.
    ui_->PlotCreateSub->setEnabled(true);
    ui_->TreeView1->setEnabled(!model_->isEmpty());
    setEditorsEnabled(!model_->isEmpty());
}

PlotPage::~PlotPage() = default;

tree::CodeTreeView& PlotPage::treeView() const { return *ui_->TreeView1; }

void PlotPage::setUpTree() {
    store::Workspace& ws = context().workspace;
    // The model follows the workspace's tree before the page does: when the page hears that the
    // tree was read again, the view already shows the new nodes.
    model_ = new tree::CodeTreeModel(ws.plotTree(), this);
    const QIcon picture = ui::standardIcon(QStyle::SP_FileDialogContentsView);
    model_->setIcons(picture, picture);
    connect(&ws.plotTree(), &tree::CodeTree::resetDone, this, &PlotPage::resetAfterRebuild);
    connect(&ws, &store::Workspace::storedTreeDamaged, this, [this](BookTree which, const QString& error) {
        if (which == BookTree::Plot)
            sayDamagedTree(error);
    });

    tree::CodeTreeView* tree = ui_->TreeView1;
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setModel(model_);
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

void PlotPage::setUpEditors() {
    auto* entries = new ui::EntryWatcher(this);
    entries->watch({ui_->PlotCode, ui_->PlotTitle, ui_->PlotBegin, ui_->PlotEnding});
    connect(entries, &ui::EntryWatcher::entered, this, &PlotPage::editorEntered);
    connect(entries, &ui::EntryWatcher::left, this, &PlotPage::codeLeft);
}

// --- States ----------------------------------------------------------------------------------

void PlotPage::setToolbarBrowse() {
    toolBar_->browse();
    ui_->PlotCreateSub->setEnabled(true);
}

void PlotPage::setToolbarEditing() {
    toolBar_->edit();
    ui_->PlotCreateSub->setEnabled(false);
}

void PlotPage::setEditorsEnabled(bool enabled) {
    ui_->PlotCodePanel->setEnabled(enabled);
    ui_->PlotTexts->setEnabled(enabled);
}

// --- The editor ------------------------------------------------------------------------------

PlotFields PlotPage::editorFields() const {
    return PlotFields{ui_->PlotCode->text(), ui_->PlotTitle->text(), ui_->PlotBegin->toPlainText(),
                      ui_->PlotEnding->toPlainText()};
}

void PlotPage::showFields(const PlotFields& fields) {
    ui_->PlotCode->setText(fields.code);
    ui_->PlotTitle->setText(fields.title);
    ui_->PlotBegin->setPlainText(fields.begin);
    ui_->PlotEnding->setPlainText(fields.ending);
}

void PlotPage::clearEditors() { showFields(PlotFields()); }

tree::CodeNode* PlotPage::selectedNode() const { return model_->nodeFor(ui_->TreeView1->selectedNode()); }

bool PlotPage::showsSelectedRecord() const {
    return shownKey_ != 0 && shownNode_.isValid() && QModelIndex(shownNode_) == ui_->TreeView1->selectedNode();
}

void PlotPage::forgetShownRecord() {
    shownNode_ = QPersistentModelIndex();
    shownKey_ = 0;
}

void PlotPage::editorEntered(QWidget* editor) {
    const bool texts = editor == ui_->PlotBegin || editor == ui_->PlotEnding;
    if (adding_) {
        // The begin and ending of a new plot are typed without changing anything else.
        if (texts)
            return;
        setToolbarEditing();
        if (editor == ui_->PlotTitle && ui_->PlotTitle->text() == plotTitlePlaceholder)
            ui_->PlotTitle->clear();
        return;
    }
    // An edit only ever changes the plot of the selected node, so it needs that plot shown.
    if (!showsSelectedRecord())
        return;
    mode_ = Mode::Edit;
    setToolbarEditing();
}

void PlotPage::codeLeft(QWidget* editor) {
    if (editor != ui_->PlotCode || !adding_)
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

void PlotPage::startAdding(Mode mode) {
    ui_->TreeView1->setEnabled(true);
    setEditorsEnabled(true);
    setToolbarEditing();
    adding_ = true;
    ui_->PlotBegin->clear();
    ui_->PlotEnding->clear();
    ui_->PlotTitle->setText(plotTitlePlaceholder);
    if (mode == Mode::AddSubPlot)
        ui_->PlotCode->setText(plotCodePlaceholder);
    mode_ = mode;
    // The codes are checked against the plots as stored now.
    [[maybe_unused]] const bool read = store::refreshtable(book_.view());
    ui_->PlotCode->setFocus(Qt::OtherFocusReason);
}

void PlotPage::addplotbut() { startAdding(Mode::AddPlot); }

void PlotPage::addsubplotbut() { startAdding(Mode::AddSubPlot); }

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
    if (adding_ && book_.plotcodeexist(fields.code)) {
        ui_->PlotCode->clear();
        refuse(ui::texts::codeInUse, ui_->PlotCode);
        return true;
    }
    return false;
}

void PlotPage::postplot() {
    const PlotFields fields = editorFields();
    if (refuseInput(fields))
        return;
    switch (mode_) {
    case Mode::AddPlot:
    case Mode::AddSubPlot: {
        if (!adding_ || !mayStoreTree())
            return;
        tree::CodeNode* anchor = anchorNode();
        context().scratch.clear();
        // A failed add has been said; the author's input stays for another try.
        tree::CodeNode* added =
            mode_ == Mode::AddPlot ? book_.addplot(anchor, fields) : book_.addsubplot(anchor, fields);
        if (!added)
            return;
        adding_ = false;
        ui_->TreeView1->setEnabled(true);
        if (added->parent() != nullptr && !added->parent()->isRoot())
            ui_->TreeView1->expand(model_->indexFor(added->parent()));
        // The new node is not selected: the editor shows no stored record until a node is.
        forgetShownRecord();
        setToolbarBrowse();
        break;
    }
    case Mode::Edit: {
        if (!showsSelectedRecord() || !mayStoreTree())
            return;
        context().scratch.clear();
        if (!book_.savePlot(shownKey_, model_->nodeFor(shownNode_), fields))
            return;
        ui_->TreeView1->setEnabled(true);
        setToolbarBrowse();
        break;
    }
    case Mode::None:
        break;
    }
    ui_->TreeView1->setFocus(Qt::OtherFocusReason);
}

void PlotPage::deleteplot() {
    tree::CodeNode* node = selectedNode();
    if (!node) {
        refuse(QStringLiteral("Please select a plot in the tree first!"), nullptr);
    } else if (context().prompter.confirm(ui::Prompter::Tone::Information,
                                          QStringLiteral("Delete selected plot and it's sub plots?")) &&
               mayStoreTree()) {
        const int row = book_.recordRow(node);
        const qint64 ownKey = row >= 0 ? book_.view().rowKeyAt(row) : 0;
        context().scratch.clear();
        ui_->TreeView1->clearSelectedNode();
        if (book_.deleteplot(node, ownKey)) {
            forgetShownRecord();
            adding_ = false;
            mode_ = Mode::None;
            clearEditors();
            setToolbarBrowse();
        }
    }
    if (book_.view().isEmpty()) {
        ui_->TreeView1->setEnabled(false);
        setEditorsEnabled(false);
        ui_->PlotDelete->setEnabled(false);
    }
}

void PlotPage::plot2txt() { ui::copyRecordText(context(), plot::plot2txt(editorFields())); }

void PlotPage::TabSheet10Show() {
    clearEditors();
    forgetShownRecord();
    const bool hasNodes = !model_->isEmpty();
    ui_->TreeView1->setEnabled(hasNodes);
    setEditorsEnabled(hasNodes);
    // "Create New Sub Plot" stays as it is.
    if (hasNodes)
        toolBar_->browse();
    else
        toolBar_->empty();
}

void PlotPage::pressF4() {
    if (toolBar_->isEditing())
        postplot();
}

// --- The tree --------------------------------------------------------------------------------

void PlotPage::nodeSelected() {
    const QModelIndex index = ui_->TreeView1->selectedNode();
    if (!index.isValid())
        return;
    // Selecting a node ends an unfinished add or edit and drops what was typed.
    adding_ = false;
    mode_ = Mode::None;
    shownNode_ = index;
    const int row = book_.recordRow(model_->nodeFor(index));
    if (row >= 0) {
        shownKey_ = book_.view().rowKeyAt(row);
        showFields(book_.fieldsAt(row));
    } else {
        // A node without a record: the editor shows nothing rather than another plot.
        shownKey_ = 0;
        clearEditors();
    }
    setToolbarBrowse();
}

void PlotPage::loadtreedata() {
    // The tree being read again puts the page back to showing nothing (resetAfterRebuild); a
    // text that cannot be read completely is said right after (sayDamagedTree).
    [[maybe_unused]] const auto error = context().workspace.loadTree(BookTree::Plot);
}

void PlotPage::resetAfterRebuild() {
    // The old nodes are gone and the book may be another one: nothing is being added or
    // changed any more.
    adding_ = false;
    mode_ = Mode::None;
    dragged_ = QPersistentModelIndex();
    TabSheet10Show();
}

void PlotPage::sayDamagedTree(const QString& error) {
    context().prompter.information(ui::Prompter::Tone::Refusal,
                                   QStringLiteral("The plot tree of this book could not be read completely and "
                                                  "shows only the part before the error: ") +
                                       error);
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

void PlotPage::showTreeMenu(const QPoint& point) {
    treeMenu_->popup(ui_->TreeView1->viewport()->mapToGlobal(point));
}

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
