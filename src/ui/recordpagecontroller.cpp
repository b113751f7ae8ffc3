#include "ui/recordpagecontroller.h"

#include "store/tableview.h"
#include "store/workspace.h"
#include "ui/entrywatcher.h"
#include "ui/notices.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/recordtoolbar.h"

#include <QAction>

namespace inkhaven::ui {

using State = store::TableView::State;

RecordPageController::RecordPageController(Page& page, PageContext& context, store::TableView& view,
                                           RecordEditors& editors, const RecordPageControls& controls,
                                           RecordPageRules rules)
    : QObject(&page), page_(page), context_(context), view_(view), editors_(editors), rules_(std::move(rules)),
      editor_(controls.editor), listColumn_(controls.listColumn),
      toolBar_(new RecordToolBar(controls.toolBar, controls.createNew, controls.remove, controls.save, controls.copy)) {
    editor_->setEnabled(false);
    if (controls.list) {
        list_ = new RecordList(controls.list, view, controls.listColumn);
        connect(list_, &RecordList::rowChosen, this, &RecordPageController::choose);
    }
    if (controls.navigator)
        connect(controls.navigator, &RecordNavigator::moveRequested, this, &RecordPageController::navigate);
    connect(controls.createNew, &QAction::triggered, this, &RecordPageController::createNew);
    connect(controls.remove, &QAction::triggered, this, &RecordPageController::remove);
    connect(controls.save, &QAction::triggered, this, &RecordPageController::save);
    connect(controls.copy, &QAction::triggered, this, &RecordPageController::copy);

    if (rules_.pageChoosesRecord)
        return;
    connect(&view, &store::TableView::currentRowChanged, this, &RecordPageController::follow);
    connect(&context.workspace, &store::Workspace::currentBookChanged, this, &RecordPageController::follow);
    // Typing into a bound editor writes the record at once; the toolbar follows those writes, so
    // typing on after a Save without leaving the editor still offers Save.
    connect(&view, &store::TableView::valueChanged, this, [this] {
        if (!filling_.active() && hasRecord())
            toolBar_->edit();
    });
}

bool RecordPageController::hasRecord() const {
    if (rules_.pageChoosesRecord)
        return shown_.kind != RecordIdentity::Kind::None;
    return view_.isOpen() && view_.currentRow() >= 0;
}

bool RecordPageController::hasSavedBook() const {
    // A book that was never saved has no key yet: a record made now would belong to no book.
    const store::TableView& book = context_.workspace.book();
    return book.isOpen() && book.currentRow() >= 0 && book.state() != State::Insert;
}

void RecordPageController::follow() {
    if (rules_.pageChoosesRecord || filling_.active() || !page_.isShowing() || currentRecord(view_) == shown_)
        return;
    show();
}

void RecordPageController::show() { show(currentRecord(view_)); }

void RecordPageController::showChosen(RecordIdentity record) { show(record); }

void RecordPageController::show(RecordIdentity record) {
    const Filling::Scope filling(filling_);
    shown_ = record;
    if (shown_.kind == RecordIdentity::Kind::None) {
        editors_.resetEditors(RecordEditors::Reset::NoRecord);
        unsaved_.remember();
        editor_->setEnabled(false);
        toolBar_->empty();
        return;
    }
    editors_.fillEditors();
    unsaved_.remember();
    editor_->setEnabled(true);
    toolBar_->browse();
}

void RecordPageController::showRecord() {
    {
        const Filling::Scope filling(filling_);
        if (view_.state() == State::Edit)
            view_.cancel();
    }
    if (!hasRecord()) {
        follow();
        return;
    }
    show();
}

void RecordPageController::choose(int row) {
    if (!view_.isOpen())
        return;
    // Staying keeps the record and its typing; the list shows it again.
    if (!settleUnsavedTyping()) {
        if (list_)
            list_->followView();
        return;
    }
    bool moved = true;
    if (row != view_.currentRow()) {
        // Another record finishes the pending edit by the view's rule; the same record drops it.
        const Filling::Scope filling(filling_);
        moved = view_.moveTo(row);
    }
    // A record that cannot be left has been said by the view; the list shows it again.
    if (!moved) {
        if (list_)
            list_->followView();
        return;
    }
    showRecord();
}

void RecordPageController::navigate(RecordNavigator::Move move) {
    if (!view_.isOpen() || !settleUnsavedTyping())
        return;
    bool moved = false;
    {
        const Filling::Scope filling(filling_);
        moved = moveView(view_, move);
    }
    // A record that cannot be left has been said by the view.
    if (!moved)
        return;
    showRecord();
}

void RecordPageController::startEditing() {
    if (filling_.active() || !hasRecord())
        return;
    toolBar_->edit();
    // A record that cannot be changed has been said by the view.
    if (!rules_.pageChoosesRecord && view_.state() == State::Browse && !view_.edit())
        return;
}

void RecordPageController::writeAtOnce(const QString& column, const QVariant& value) {
    if (filling_.active() || !hasRecord())
        return;
    startEditing();
    // A value the record refuses has been said by the view.
    if (!view_.setValue(column, value))
        return;
}

void RecordPageController::askBeforeLosing(std::initializer_list<QWidget*> editors) { unsaved_.watch(editors); }

bool RecordPageController::hasUnsavedTyping() const {
    // Typing counts while Save is on for the record the editors show: a page left showing an
    // earlier record (another book became current meanwhile) has nothing that Save could
    // write into it.
    const bool showsCurrent = rules_.pageChoosesRecord || currentRecord(view_) == shown_;
    return hasRecord() && showsCurrent && toolBar_->isEditing() && unsaved_.changed();
}

bool RecordPageController::settleUnsavedTyping() {
    if (!hasUnsavedTyping())
        return true;
    // A refused save has said why; the author stays on the record.
    return UnsavedTyping::settle(
        context_.prompter, [this] { return save(); },
        [this] {
            const Filling::Scope filling(filling_);
            unsaved_.restore();
        });
}

void RecordPageController::startEditingOnEntry(std::initializer_list<QWidget*> editors) {
    auto* entries = new EntryWatcher(this);
    entries->watch(editors);
    connect(entries, &EntryWatcher::entered, this, &RecordPageController::startEditing);
}

bool RecordPageController::save() {
    if (!hasRecord())
        return false;
    {
        const Filling::Scope filling(filling_);
        const bool entering = isEnteringNew() && rules_.saveNewRecord;
        // A failed post leaves the record being edited, so nothing typed is lost; the view (or
        // the page) has said why.
        if (!editors_.collectEditors())
            return false;
        const bool saved = entering ? rules_.saveNewRecord() : rules_.saveRecord ? rules_.saveRecord() : view_.post();
        if (!saved)
            return false;
        if (!rules_.pageChoosesRecord)
            shown_ = currentRecord(view_);
        else if (entering)
            shown_ = RecordIdentity();
    }
    unsaved_.remember();
    toolBar_->browse();
    return true;
}

bool RecordPageController::createNew() {
    if (rules_.needsSavedBook && !hasSavedBook()) {
        showNoBookCreated(context_.prompter);
        return false;
    }
    // The new record takes the editors: typing in them is settled first.
    if (!settleUnsavedTyping())
        return false;
    {
        const Filling::Scope filling(filling_);
        editor_->setEnabled(true);
        toolBar_->edit();
        if (rules_.saveNewRecord) {
            shown_ = RecordIdentity{RecordIdentity::Kind::New, 0};
        } else {
            // A refused new record has been said by the view.
            if (!view_.append()) {
                show();
                return false;
            }
            shown_ = currentRecord(view_);
        }
        editors_.resetEditors(RecordEditors::Reset::NewRecord);
        unsaved_.remember();
    }
    if (QWidget* first = editors_.firstEditor())
        first->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordPageController::remove() {
    if (!hasRecord()) {
        showRecordEmpty(context_.prompter);
    } else if (context_.prompter.confirm(Prompter::Tone::Information, rules_.deleteQuestion,
                                         listColumn_.isEmpty() ? QString() : view_.text(listColumn_))) {
        const Filling::Scope filling(filling_);
        // A refused deletion has been said; the record stays and is shown again.
        const bool deleted = rules_.deleteRecord ? rules_.deleteRecord() : view_.remove();
        // Another record is current now: the editors show it (the toolbar stays as it is). A
        // page that chooses its records shows none after a deletion.
        if (!rules_.pageChoosesRecord)
            shown_ = currentRecord(view_);
        else if (deleted)
            shown_ = RecordIdentity();
        if (hasRecord())
            editors_.fillEditors();
        else
            editors_.resetEditors(RecordEditors::Reset::NoRecord);
        unsaved_.remember();
    }
    editor_->setEnabled(hasRecord());
}

void RecordPageController::copy() { copyRecordText(context_, editors_.recordText()); }

void RecordPageController::showFirstRows() {
    if (!view_.isOpen() || view_.isEmpty())
        return;
    bool moved = false;
    {
        const Filling::Scope filling(filling_);
        moved = view_.first();
    }
    // A first record that cannot be reached has been said by the view.
    if (!moved)
        return;
    showRecord();
}

void RecordPageController::pageShown() {
    follow();
    if (hasRecord()) {
        editor_->setEnabled(true);
        // A record left half changed when another page was shown is still being changed here,
        // and Save (or F4) can still store it.
        if (view_.isEditing())
            toolBar_->edit();
        else
            toolBar_->browse();
        return;
    }
    {
        const Filling::Scope filling(filling_);
        editors_.resetEditors(RecordEditors::Reset::PageShownEmpty);
        unsaved_.remember();
    }
    editor_->setEnabled(false);
    toolBar_->empty();
}

void RecordPageController::pressF4() {
    // A page that chooses its records saves what is shown or entered whenever Save is on.
    const bool editing = rules_.pageChoosesRecord ? hasRecord() : view_.isOpen() && view_.state() == State::Edit;
    if (editing && toolBar_->isEditing())
        save();
}

} // namespace inkhaven::ui
