#include "cast/settingpage.h"

#include "app/fieldbinding.h"
#include "app/prompter.h"
#include "app/scratcharea.h"
#include "cast/entrywatcher.h"
#include "cast/picklistcombo.h"
#include "cast/recordtext.h"
#include "cast/recordtoolbar.h"
#include "store/workspace.h"

#include "ui_settingpage.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace inkhaven::cast {
namespace {
using State = store::TableView::State;
const QString selectText = QStringLiteral("<Select>");
} // namespace

SettingPage::SettingPage(app::PageContext& context, QWidget* parent)
    : app::Page(context, parent), view_(context.workspace.setting()), ui_(std::make_unique<Ui::SettingPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet30"));
    setAccessibleName(caption());

    app::bindField(ui_->SettingName, view_, QStringLiteral("title"));
    app::bindField(ui_->SettingDescription, view_, QStringLiteral("des"));
    locType_ = new PickListCombo(ui_->ComboBox17, context.workspace);
    locType_->setText(selectText);

    list_ = new RecordList(ui_->SettingList, view_, QStringLiteral("title"));
    toolBar_ = new RecordToolBar(ui_->ToolBar30, ui_->SettingCreateNew, ui_->SettingDelete, ui_->SettingSave,
                                 ui_->SettingCopy);
    setEditorEnabled(false);

    auto* entries = new EntryWatcher(this);
    entries->watch(ui_->SettingName);
    entries->watch(ui_->SettingDescription);
    connect(entries, &EntryWatcher::entered, this, &SettingPage::startEditing);
    connect(locType_, &PickListCombo::authorChanged, this, [this](const QString& text) {
        if (!hasSettings())
            return;
        startEditing();
        // A value the record refuses has been said by the view.
        if (!view_.setValue(QStringLiteral("loctype"), text))
            return;
    });
    // Typing into the bound editors writes the record; the toolbar follows those writes too, so
    // typing on after a Save without leaving the box still offers Save.
    connect(&view_, &store::TableView::valueChanged, this, [this] {
        if (!busy_ && hasSettings())
            toolBar_->edit();
    });

    connect(list_, &RecordList::rowChosen, this, &SettingPage::chooseRow);
    connect(ui_->SettingNavigator, &app::RecordNavigator::moveRequested, this, &SettingPage::navigate);
    connect(ui_->SettingCreateNew, &QAction::triggered, this, &SettingPage::createNew);
    connect(ui_->SettingDelete, &QAction::triggered, this, &SettingPage::deleteSetting);
    connect(ui_->SettingSave, &QAction::triggered, this, &SettingPage::settingpostit);
    connect(ui_->SettingCopy, &QAction::triggered, this, &SettingPage::location2txt);

    connect(&view_, &store::TableView::currentRowChanged, this, &SettingPage::followCurrentSetting);
    connect(&context.workspace, &store::Workspace::currentBookChanged, this, &SettingPage::followCurrentSetting);
}

SettingPage::~SettingPage() = default;

bool SettingPage::hasSettings() const { return view_.isOpen() && view_.currentRow() >= 0; }

void SettingPage::setEditorEnabled(bool enabled) { ui_->SettingEditor->setEnabled(enabled); }

void SettingPage::startEditing() {
    if (!hasSettings())
        return;
    toolBar_->edit();
    // A record that cannot be changed has been said by the view.
    if (view_.state() == State::Browse && !view_.edit())
        return;
}

void SettingPage::showLocType() {
    shown_ = currentRecord(view_);
    locType_->setText(hasSettings() ? view_.text(QStringLiteral("loctype")) : selectText);
}

void SettingPage::followCurrentSetting() {
    // A page that is not showing catches up when it is shown.
    if (busy_ || isHidden() || currentRecord(view_) == shown_)
        return;
    showLocType();
    setEditorEnabled(hasSettings());
    if (hasSettings())
        toolBar_->browse();
    else
        toolBar_->empty();
}

void SettingPage::settingchange() {
    {
        const QScopedValueRollback busy(busy_, true);
        if (view_.state() == State::Edit)
            view_.cancel();
    }
    if (!hasSettings()) {
        followCurrentSetting();
        return;
    }
    showLocType();
    setEditorEnabled(true);
    toolBar_->browse();
}

void SettingPage::chooseRow(int row) {
    if (!view_.isOpen())
        return;
    if (row != view_.currentRow() && !view_.moveTo(row)) {
        list_->followView();
        return;
    }
    settingchange();
}

void SettingPage::navigate(app::RecordNavigator::Move move) {
    if (!view_.isOpen())
        return;
    if (!app::moveView(view_, move))
        return;
    settingchange();
}

bool SettingPage::settingpostit() {
    if (!hasSettings())
        return false;
    const QScopedValueRollback busy(busy_, true);
    const bool written = view_.setValue(QStringLiteral("title"), ui_->SettingName->text()) &&
                         view_.setValue(QStringLiteral("loctype"), locType_->text()) &&
                         view_.setValue(QStringLiteral("des"), ui_->SettingDescription->toPlainText());
    if (!written || !view_.post())
        return false;
    toolBar_->browse();
    shown_ = currentRecord(view_);
    return true;
}

void SettingPage::createNew() {
    const store::TableView& book = context().workspace.book();
    // Without a saved book the new setting would belong to no book and never be shown again.
    if (!book.isOpen() || book.currentRow() < 0 || book.state() == State::Insert) {
        context().prompter.message(QGuiApplication::applicationDisplayName(), QStringLiteral("No book created!"),
                                   app::Prompter::Icon::None);
        return;
    }
    {
        const QScopedValueRollback busy(busy_, true);
        setEditorEnabled(true);
        toolBar_->edit();
        if (!view_.append()) {
            busy_ = false;
            shown_ = {};
            followCurrentSetting();
            return;
        }
        locType_->setText(selectText);
        shown_ = currentRecord(view_);
    }
    ui_->SettingName->setFocus(Qt::OtherFocusReason);
}

void SettingPage::deleteSetting() {
    app::Prompter& prompter = context().prompter;
    if (!hasSettings()) {
        prompter.message(QStringLiteral("Error"), QStringLiteral("Record Empty!"), app::Prompter::Icon::Error);
    } else if (prompter.confirm(app::Prompter::Tone::Information, QStringLiteral("Delete this setting?"))) {
        {
            // A refused deletion has been said by the view; the setting stays.
            const QScopedValueRollback busy(busy_, true);
            const bool removed = view_.remove();
            Q_UNUSED(removed)
        }
        // Another setting is current now: its own type is shown.
        showLocType();
    }
    setEditorEnabled(hasSettings());
    ui_->SettingDelete->setEnabled(hasSettings());
}

void SettingPage::location2txt() {
    context().scratch.copyToClipboard(cast::location2txt(ui_->SettingName->text(), locType_->text(),
                                                         ui_->SettingDescription->toPlainText()));
    context().prompter.information(app::Prompter::Tone::Information, QStringLiteral("Record Copied to Clipboard!"));
}

void SettingPage::TabSheet30Show() {
    showLocType();
    setEditorEnabled(hasSettings());
    if (hasSettings())
        toolBar_->browse();
    else
        toolBar_->empty();
}

void SettingPage::showFirstRows() {
    if (!view_.isOpen() || view_.isEmpty())
        return;
    if (!view_.first())
        return;
    settingchange();
}

void SettingPage::pressF4() {
    if (view_.isOpen() && view_.state() == State::Edit)
        settingpostit();
}

} // namespace inkhaven::cast
