/*
 * Builds the Settings page from its form and hands the list, navigator, toolbar and editor to a
 * RecordPageController, through which showing, saving and copying a setting go. Name and
 * Description are bound fields, so the page's own editor work covers only the Loc Type drop-down.
 */
#include "cast/settingpage.h"

#include "cast/recordtext.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "ui/fieldbinding.h"
#include "ui/picklistcombo.h"
#include "ui/recordtoolbar.h"
#include "ui/texts.h"
#include "ui/typedtext.h"

#include "ui_settingpage.h"

#include <QAction>

namespace inkhaven::cast {

SettingPage::SettingPage(ui::PageContext& context, QWidget* parent)
    : ui::Page(context, parent), ui_(std::make_unique<Ui::SettingPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet30"));
    setAccessibleName(caption());
    store::Workspace& workspace = context.workspace;
    store::TableView& view = workspace.setting();

    const ui::RecordPageControls controls{.list = ui_->SettingList,
                                          .listColumn = QStringLiteral("title"),
                                          .navigator = ui_->SettingNavigator,
                                          .toolBar = ui_->ToolBar30,
                                          .createNew = ui_->SettingCreateNew,
                                          .remove = ui_->SettingDelete,
                                          .save = ui_->SettingSave,
                                          .copy = ui_->SettingCopy,
                                          .editor = ui_->SettingEditor};
    // Only the confirmation text is given; deleteRecord stays empty.
    ui::RecordPageRules rules{.deleteQuestion = QStringLiteral("Delete this setting?"), .deleteRecord = {}};
    // The page appears twice among the arguments, once as the Page and once as the RecordEditors
    // it privately derives from.
    records_ = new ui::RecordPageController(*this, context, view, *this, controls, std::move(rules));
    // Delete is on exactly while there is a setting to delete.
    connect(ui_->SettingDelete, &QAction::triggered, this, &SettingPage::deleteSetting);

    ui::bindField(ui_->SettingName, view, QStringLiteral("title"));
    ui::bindField(ui_->SettingDescription, view, QStringLiteral("des"));
    locType_ = new ui::PickListCombo(ui_->ComboBox17, workspace, store::PickList::LocationType);
    // The placeholder stands until a record is filled; resetEditors puts it back.
    locType_->setText(ui::texts::select);
    // Loc Type does not wait for Save: each change the author makes goes to loctype straight away.
    connect(locType_, &ui::PickListCombo::authorChanged, records_,
            [this](const QString& text) { records_->writeAtOnce(QStringLiteral("loctype"), text); });
    records_->startEditingOnEntry({ui_->SettingName, ui_->SettingDescription});
}

SettingPage::~SettingPage() = default;

void SettingPage::deleteSetting() { ui_->SettingDelete->setEnabled(records_->hasRecord()); }

// Only Loc Type is filled here; Name and Description follow the view through their bindings.
void SettingPage::fillEditors() { locType_->setText(records_->view().text(QStringLiteral("loctype"))); }

bool SettingPage::collectEditors() {
    store::TableView& view = records_->view();
    // Stops at the first column the view refuses and returns false, possibly with earlier columns
    // already set.
    return view.setValue(QStringLiteral("title"), ui_->SettingName->text()) &&
           view.setValue(QStringLiteral("loctype"), locType_->text()) &&
           view.setValue(QStringLiteral("des"), ui::typedText(ui_->SettingDescription));
}

void SettingPage::resetEditors(Reset) { locType_->setText(ui::texts::select); }

QString SettingPage::recordText() {
    // Taken from what the editors show, so unsaved typing is in the copied text.
    return cast::location2txt(ui_->SettingName->text(), locType_->text(), ui::typedText(ui_->SettingDescription));
}

QWidget* SettingPage::firstEditor() { return ui_->SettingName; }

void SettingPage::TabSheet30Show() {
    records_->pageShown();
    // "Loc Type" shows the current setting's own type whenever the page is shown.
    if (records_->hasRecord()) {
        // The Filling scope lasts until the end of the if block, covering the whole fill.
        const ui::Filling::Scope filling(records_->filling());
        fillEditors();
    }
}

} // namespace inkhaven::cast
