/*
 * Shows the cast rows of the scene that a RecordForm shows, in a one-column grid over the
 * workspace's cast view, with a combo box of names to add and a button or Ctrl+Del to remove the
 * current row. The grid's selection and the cast view's current row follow each other in both
 * directions. followingCast_ is set while the panel itself moves the selection, so that the grid's
 * selection signal is not sent back to the view. attachGrid must run before the grid holds any
 * rows; until then followCastRow does nothing. A successful add or delete ends in castChanged,
 * which asks for a statistics recount and rereads the book's cast rows.
 */
#include "structure/castpanel.h"

#include "store/commatext.h"
#include "store/tableview.h"
#include "store/tableviewmodel.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "structure/recordform.h"
#include "ui/comboitems.h"
#include "ui/keyboard.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/standardicon.h"
#include "ui/texts.h"

#include "ui_castpanel.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace inkhaven::structure {
CastPanel::CastPanel(ui::PageContext& context, RecordForm& scene, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CastPanel>()), context_(context), scene_(scene) {
    ui_->setupUi(this);
    store::Workspace& ws = context.workspace;
    // The combo box starts on the "select" placeholder, which addCastMember refuses as a name.
    ui_->ComboBox6->setEditText(ui::texts::select);
    ui_->ComboBox6->lineEdit()->setMaxLength(maxFieldLength);
    // The combo box is filled from the workspace's cast-names pick list; the connection below
    // refills it whenever that list changes.
    ui::replaceItems(ui_->ComboBox6, ws.pickList(store::PickList::CastNames));
    ui_->ToolButton55->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    ui_->ToolButton57->setIcon(ui::themeIcon(QStringLiteral("list-remove")));
    connect(ui_->ToolButton55, &QAction::triggered, this, &CastPanel::addCastMember);
    connect(ui_->ToolButton57, &QAction::triggered, this, &CastPanel::deleteCastMember);
    ui::setShortcut(ui_->ToolButton55, ui::keys::addToList);
    ui::setShortcut(ui_->ToolButton57, ui::keys::removeFromList);
    connect(&ws, &store::Workspace::pickListChanged, this, [this](store::PickList list, const QStringList& items) {
        if (list == store::PickList::CastNames)
            ui::replaceItems(ui_->ComboBox6, items);
    });

    // The model exposes only the charname column of the cast view; attachGrid gives it to the grid
    // later, not here.
    model_ = new store::TableViewModel(ws.sectionChar(), {QStringLiteral("charname")}, this);
    // The grid shows no title row, but a screen reader reads the column by its title.
    model_->setHeaders({QStringLiteral("Character")});
    // Focus and key events on the grid reach eventFilter before the grid sees them.
    ui_->DBGrid1->installEventFilter(this);
    store::TableView& cast = ws.sectionChar();
    // After the cast view moves to another row or is reset, the grid's highlight follows it.
    connect(&cast, &store::TableView::currentRowChanged, this, &CastPanel::followCastRow);
    connect(&cast, &store::TableView::resetDone, this, &CastPanel::followCastRow);
}

CastPanel::~CastPanel() = default;

void CastPanel::attachGrid() {
    QTableView* grid = ui_->DBGrid1;
    // A second call returns here, so the selection handler below is never connected twice.
    if (grid->model() == model_)
        return;
    grid->setModel(model_);
    grid->setColumnWidth(0, 384);
    // The grid's selection model exists only after setModel, so the handler is connected here.
    // When moveTo refuses the row the user picked, followCastRow puts the highlight back on the
    // view's row.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // A cast row that cannot be left has been said by the view; the list follows it back.
        if (!followingCast_ && current.isValid() && !context_.workspace.sectionChar().moveTo(current.row()))
            followCastRow();
    });
    // The highlight starts on the row where the cast view already stands.
    followCastRow();
}

void CastPanel::followCastRow() {
    // The highlighted row of the list is the cast view's current row.
    store::TableView& cast = context_.workspace.sectionChar();
    // Before attachGrid, or while the cast view is closed, there is no highlight to move.
    if (!cast.isOpen() || ui_->DBGrid1->model() != model_)
        return;
    const int row = cast.currentRow();
    // While this flag is set, the selection handler in attachGrid ignores the change that the next
    // line makes.
    followingCast_ = true;
    // A current row of -1, as with an empty view, or a row past the model's last row leaves the
    // highlight where it is.
    if (row >= 0 && row < model_->rowCount())
        ui_->DBGrid1->selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect);
    followingCast_ = false;
}

void CastPanel::TabSheet15Show() {
    attachGrid();
    ui_->ComboBox6->setEditText(ui::texts::select);
    // The nickname field of the current character record is read as comma text, and its parts
    // replace the combo box's items.
    ui::replaceItems(ui_->ComboBox6, store::fromCommaText(store::GetAnyFielddata(QStringLiteral("nickname"),
                                                                                 context_.workspace.character())));
    updateDeleteButton();
}

void CastPanel::updateDeleteButton() {
    store::TableView& cast = context_.workspace.sectionChar();
    // Deleting is offered only while the cast view is open and holds at least one row.
    ui_->ToolButton57->setEnabled(cast.isOpen() && cast.rowCount() > 0);
}

void CastPanel::castChanged() {
    store::Workspace& ws = context_.workspace;
    ws.requestStatisticsRecount();
    // The book's cast rows as the Characters page reads them; a failed read has said so itself.
    const bool read = store::refreshtable(ws.bookSectionchar());
    // The reread's result is not needed here, because a failed read reports itself.
    Q_UNUSED(read)
}

void CastPanel::addCastMember() {
    const QString name = ui_->ComboBox6->currentText();
    // An empty name, the placeholder, or a scene form that shows no stored scene record adds
    // nothing.
    if (name.isEmpty() || name == ui::texts::select || !scene_.showsRecord())
        return;
    // lengthProblem answers with a message only when the name is too long for the field, and that
    // message is shown as a refusal.
    if (const auto problem = lengthProblem(QStringLiteral("Character"), name)) {
        context_.prompter.information(ui::Prompter::Tone::Refusal, *problem);
        return;
    }
    // The cast view follows the scene view, so it must stand on the scene shown.
    if (!scene_.locateShown())
        return;
    store::Workspace& ws = context_.workspace;
    store::TableView& cast = ws.sectionChar();
    // A chapter key of 0 or less is stored as a null chapterID.
    const qint64 chapter = ws.chapterx().rowKey();
    // The && chain stops at the first refused step, so no field is set on a row that could not be
    // appended.
    const bool written = cast.append() && cast.setValue(QStringLiteral("charname"), name) &&
                         cast.setValue(QStringLiteral("bookID"), ws.book().rowKey()) &&
                         cast.setValue(QStringLiteral("chapterID"), chapter > 0 ? QVariant(chapter) : QVariant());
    // A refused row has been said by the view; it is not kept half made.
    if (!written || !cast.post()) {
        // cancel drops the appended row, whichever step refused it.
        cast.cancel();
        return;
    }
    castChanged();
    // A posted row means the list now holds at least one row, so deleting is offered.
    ui_->ToolButton57->setEnabled(true);
}

void CastPanel::deleteCastMember() {
    store::TableView& cast = context_.workspace.sectionChar();
    // An empty list has nothing to delete; the button stays as it is.
    if (!scene_.showsRecord() || cast.rowCount() == 0 || cast.currentRow() < 0)
        return;
    // A refused removal is not followed by a recount or a reread.
    if (!cast.remove())
        return;
    castChanged();
}

void CastPanel::deleteFromGrid() {
    store::TableView& cast = context_.workspace.sectionChar();
    // These checks repeat those of deleteCastMember so that the user is not asked to confirm when
    // nothing can be deleted.
    if (!scene_.showsRecord() || cast.rowCount() == 0 || cast.currentRow() < 0)
        return;
    if (!context_.prompter.confirm(ui::Prompter::Tone::Information, QStringLiteral("Delete record?")))
        return;
    deleteCastMember();
}

bool CastPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->DBGrid1) {
        if (event->type() == QEvent::FocusIn) {
            updateDeleteButton();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must be exactly Ctrl, so Ctrl+Shift+Del does not delete.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
                deleteFromGrid();
                // Returning true keeps the grid from handling this key itself.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace inkhaven::structure
