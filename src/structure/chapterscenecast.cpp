// The scene's cast list on the "char Include" tab.
#include "structure/chapterscenepage.h"

#include "store/commatext.h"
#include "store/tableview.h"
#include "store/tableviewmodel.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "ui/bookevents.h"
#include "ui/prompter.h"
#include "ui/texts.h"

#include "ui_chapterscenepage.h"

#include <QKeyEvent>

namespace inkhaven::structure {

// Builds the cast model over the charname column, lets eventFilter see the grid's events, keeps
// the grid's highlight on the cast view's current row, and refreshes the cast tab whenever it
// becomes current.
void ChapterScenePage::setUpCast() {
    store::Workspace& ws = context().workspace;
    castModel_ = new store::TableViewModel(ws.sectionChar(), {QStringLiteral("charname")}, this);
    ui_->DBGrid1->installEventFilter(this);
    store::TableView& cast = ws.sectionChar();
    connect(&cast, &store::TableView::currentRowChanged, this, &ChapterScenePage::followCastRow);
    connect(&cast, &store::TableView::resetDone, this, &ChapterScenePage::followCastRow);
    connect(ui_->SceneTabs, &QTabWidget::currentChanged, this, [this](int index) {
        // index is the tab that just became current, and only the cast sheet triggers
        // TabSheet15Show.
        if (ui_->SceneTabs->widget(index) == ui_->TabSheet15)
            TabSheet15Show();
    });
}

void ChapterScenePage::attachCastGrid() {
    // The grid gets its rows when the page is first shown: a grid with a model reads its view at
    // once, and reading the cast would read every scene of the book before the window appears.
    QTableView* grid = ui_->DBGrid1;
    // An already attached grid returns here, so the selection handler is connected only once.
    if (grid->model() == castModel_)
        return;
    grid->setModel(castModel_);
    grid->setColumnWidth(0, 384);
    // The selection model exists only once the grid has a model, which is why the connection is
    // made here.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A highlight set by followCastRow is not passed back to the view. A row the user
                // picks moves the cast view there.
                if (!followingCast_ && current.isValid())
                    context().workspace.sectionChar().moveTo(current.row());
            });
    followCastRow();
}

void ChapterScenePage::followCastRow() {
    // The highlighted row of the grid is the cast view's current row.
    store::TableView& cast = context().workspace.sectionChar();
    if (!cast.isOpen() || ui_->DBGrid1->model() != castModel_)
        return;
    const int row = cast.currentRow();
    // The flag covers only the setCurrentIndex call, so a selection made by the user afterwards
    // reaches the view again.
    followingCast_ = true;
    // A row of -1, or a row beyond the model, leaves the highlight unchanged.
    if (row >= 0 && row < castModel_->rowCount())
        ui_->DBGrid1->selectionModel()->setCurrentIndex(castModel_->index(row, 0),
                                                        QItemSelectionModel::ClearAndSelect);
    followingCast_ = false;
}

void ChapterScenePage::TabSheet15Show() {
    attachCastGrid();
    ui_->ComboBox6->setEditText(ui::texts::select);
    // The combo box is filled with the parts of the current character record's nickname field,
    // read as comma text.
    setComboItems(ui_->ComboBox6, store::fromCommaText(store::GetAnyFielddata(QStringLiteral("nickname"),
                                                                             context().workspace.character())));
    updateCastDeleteButton();
}

void ChapterScenePage::updateCastDeleteButton() {
    store::TableView& cast = context().workspace.sectionChar();
    // The delete button is enabled only while the cast view is open and holds at least one row.
    ui_->ToolButton57->setEnabled(cast.isOpen() && cast.rowCount() > 0);
}

void ChapterScenePage::addCastMember() {
    const QString name = ui_->ComboBox6->currentText();
    // The placeholder text, an empty name, or a scene that is not a stored record adds nothing.
    if (name.isEmpty() || name == ui::texts::select || scene_.kind != Shown::Record)
        return;
    if (const auto problem = lengthProblem(QStringLiteral("Character"), name)) {
        refuse(*problem);
        return;
    }
    store::Workspace& ws = context().workspace;
    // The cast view follows the scene view, so it must stand on the scene shown.
    if (!locateShown(ws.sectionall(), scene_))
        return;
    store::TableView& cast = ws.sectionChar();
    // A chapter key of 0 or less is written as a null chapterID.
    const qint64 chapter = ws.chapterx().rowKey();
    const bool written = cast.append() && cast.setValue(QStringLiteral("charname"), name) &&
                         cast.setValue(QStringLiteral("bookID"), ws.book().rowKey()) &&
                         cast.setValue(QStringLiteral("chapterID"), chapter > 0 ? QVariant(chapter) : QVariant());
    // The view's last error is shown before cancel drops the half-made row.
    if (!written || !cast.post()) {
        showError(cast.lastError());
        cast.cancel();
        return;
    }
    // The recount and the reread of the book's cast rows run only after a successful post.
    Q_EMIT context().bookEvents.statisticsRecount();
    store::refreshtable(ws.bookSectionchar());
    // After a posted row the list cannot be empty, so deleting is offered.
    ui_->ToolButton57->setEnabled(true);
}

void ChapterScenePage::deleteCastMember() {
    store::Workspace& ws = context().workspace;
    store::TableView& cast = ws.sectionChar();
    // An empty list has nothing to delete; the button stays as it is.
    if (scene_.kind != Shown::Record || cast.rowCount() == 0 || cast.currentRow() < 0)
        return;
    // On a refused removal the view's error is shown, and no recount follows.
    if (!cast.remove()) {
        showError(cast.lastError());
        return;
    }
    Q_EMIT context().bookEvents.statisticsRecount();
    store::refreshtable(ws.bookSectionchar());
}

void ChapterScenePage::deleteCastMemberFromGrid() {
    store::TableView& cast = context().workspace.sectionChar();
    // The same checks as deleteCastMember run before the prompt, so the user is never asked to
    // confirm an impossible deletion.
    if (scene_.kind != Shown::Record || cast.rowCount() == 0 || cast.currentRow() < 0)
        return;
    if (!context().prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete record?")))
        return;
    deleteCastMember();
}

bool ChapterScenePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->DBGrid1) {
        if (event->type() == QEvent::FocusIn) {
            updateCastDeleteButton();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Only Ctrl+Del with no other modifier deletes, and the key is then consumed.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
                deleteCastMemberFromGrid();
                return true;
            }
        }
    }
    // Every other event, and every event on other widgets, goes on to Page.
    return Page::eventFilter(watched, event);
}

} // namespace inkhaven::structure
