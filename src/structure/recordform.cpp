/*
 * A form that edits one chapter or one scene record. At construction it takes its widgets from the
 * chapter or scene layout and lists them in one table of fields, so showing, clearing, checking,
 * writing and copying all walk the same list. `shown_` records what is shown: a stored record with
 * its key, a tree node without a record, a new record, or nothing. That state decides enabling,
 * which actions act, and whether entering an editor begins an edit on the workspace view. Saving
 * comes in stages: `refuseMissingCode` and `refuseInput` check the input, `write` stores the
 * editors into the view's current row, and `noteSaved` makes that row the shown record.
 */
#include "structure/recordform.h"

#include "store/clock.h"
#include "store/commatext.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/projectdates.h"
#include "structure/recordcheck.h"
#include "structure/recordtext.h"
#include "structure/storydates.h"
#include "ui/comboitems.h"
#include "ui/entrywatcher.h"
#include "ui/filelink.h"
#include "ui/keyboard.h"
#include "ui/notices.h"
#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/showtext.h"
#include "ui/standardicon.h"
#include "ui/texts.h"
#include "ui/typedtext.h"

#include "ui_chapterform.h"
#include "ui_sceneform.h"

#include <QGridLayout>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace inkhaven::structure {
namespace {

// Word counts are shown in a box that holds a non-negative int.
int countValue(qint64 count) { return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())); }

// Precondition: the editor is a line edit, a plain-text edit or a drop-down. Anything else is read
// as a drop-down.
QString textOf(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(editor))
        return ui::typedText(memo);
    return qobject_cast<const QComboBox*>(editor)->currentText();
}

void setTextOf(QWidget* editor, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        ui::showText(line, text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        ui::showText(memo, text);
    else
        ui::showText(qobject_cast<QComboBox*>(editor), text);
}

// An emptied drop-down shows "<Select>".
void clearText(QWidget* editor) {
    setTextOf(editor, qobject_cast<QComboBox*>(editor) ? QString(ui::texts::select) : QString());
}

// A page with a green plus: "Create New Scene", told apart from the plain scene icon.
QIcon newSceneIcon(const QIcon& page) {
    // The plus is drawn on a 24 by 24 copy of the page icon. It is centred at (17, 17), spans 12
    // pixels each way and uses a 3-pixel pen.
    QPixmap pixmap = page.pixmap(24, 24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 3));
    painter.drawLine(QPointF(17, 11), QPointF(17, 23));
    painter.drawLine(QPointF(11, 17), QPointF(23, 17));
    return QIcon(pixmap);
}

} // namespace

// Binding runs first because it fills `c_` and `toolbar_`. The pick lists, drop-down setup,
// toolbar, entry watching and change tracking all depend on those widgets. `updateEnabling` runs
// last, so the initial `shown_` decides whether the tabs take input.
RecordForm::RecordForm(Kind kind, ui::PageContext& context, QWidget* parent)
    : QWidget(parent), kind_(kind), context_(context) {
    if (kind == Kind::Chapter)
        bindChapter();
    else
        bindScene();
    // Only the scene form fills `pickListCombos` (weather, mood, plot codes), so a chapter form
    // skips this loop.
    for (const auto& [combo, list] : c_.pickListCombos)
        ui::replaceItems(combo, context.workspace.pickList(list));
    for (const Field& field : c_.fields)
        if (auto* combo = qobject_cast<QComboBox*>(field.editor)) {
            // Each drop-down field starts with the select text and accepts at most
            // `maxFieldLength` (255) typed characters, matching the column limit.
            combo->setEditText(ui::texts::select);
            combo->lineEdit()->setMaxLength(maxFieldLength);
        }
    connect(&context.workspace, &store::Workspace::pickListChanged, this, &RecordForm::onPickListChanged);
    connect(c_.countButton, &QToolButton::clicked, this, &RecordForm::requestWordCount);
    // Set acts only while editable content is shown. It begins the edit before changing the end,
    // so the view's row is already in edit when Save writes.
    connect(c_.events, &StoryDates::setEndClicked, this, [this] {
        if (!shown_.editable())
            return;
        beginEditing();
        c_.events->setEndFromDays();
    });
    alignCaptions();
    setUpToolbar();
    setUpEntries();
    watchTyping();
    updateEnabling();
}

void RecordForm::watchTyping() {
    // Every editor of the form is written by Save alone.
    unsaved_.watch({c_.code, c_.title, c_.wordCount});
    for (const Field& field : c_.fields)
        unsaved_.watch(field.editor);
    for (QWidget* editor : c_.events->editors())
        unsaved_.watch(editor);
    // Only the chapter form has project dates.
    if (c_.project)
        for (QWidget* editor : c_.project->editors())
            unsaved_.watch(editor);
}

// Typing counts as unsaved only while the content is editable, so changes made while the editors
// are greyed are never reported.
bool RecordForm::hasUnsavedTyping() const { return shown_.editable() && unsaved_.changed(); }

void RecordForm::alignCaptions() {
    // The dates sit in a panel of their own; their editors line up with the form's all the same.
    int width = 0;
    // Only captions with a buddy, that is captions of an editor, count. The widest one sets both
    // column 0 of the data sheet and the date panel's captions: captions 60 and 85 pixels wide
    // give both a width of 85.
    for (const QLabel* caption : c_.dataSheet->findChildren<QLabel*>())
        if (caption->buddy())
            width = std::max(width, caption->sizeHint().width());
    if (auto* grid = qobject_cast<QGridLayout*>(c_.dataSheet->layout()))
        grid->setColumnMinimumWidth(0, width);
    c_.events->setCaptionWidth(width);
}

RecordForm::~RecordForm() = default;

void RecordForm::bindChapter() {
    chapterUi_ = std::make_unique<Ui::ChapterForm>();
    Ui::ChapterForm& ui = *chapterUi_;
    ui.setupUi(this);
    store::Workspace& ws = context_.workspace;
    c_.tabs = ui.ChapterTabs;
    c_.dataSheet = ui.ChapterDataSheet;
    c_.code = ui.chapcode_ed;
    c_.title = ui.chaptitle_ed;
    c_.bookTitle = ui.DBText10;
    c_.events = ui.ChapterEventDates;
    c_.wordCount = ui.wcedit;
    c_.countButton = ui.SpeedButton3;
    // An entry with a caption is length-checked on save. An entry with a placeholder is prefilled
    // for new records. An entry with a refill reloads its drop-down when entered. The code entry
    // must stay first, because `refuseMissingCode` compares against `front()`'s placeholder. The
    // code has no caption; `treeCodeProblem` checks its length instead.
    c_.fields = {
        {ui.chapcode_ed, QStringLiteral("no"), {}, QStringLiteral("<Chapter Code>"), {}},
        {ui.chaptitle_ed, QStringLiteral("title"), QStringLiteral("Title"), QStringLiteral("<Chapter Title>"), {}},
        {ui.ComboBox21,
         QStringLiteral("location"),
         QStringLiteral("Loc"),
         {},
         [&ws] { return store::fromCommaText(store::GetAnyFielddata(QStringLiteral("title"), ws.setting())); }},
        {ui.chap_memo, QStringLiteral("des"), {}, {}, {}},
        {ui.chapproj_memo, QStringLiteral("projectnote"), {}, {}, {}},
    };
    toolbar_ = {ui.ToolButton36, ui.ToolButton37, ui.ToolButton38, ui.ToolButton39,
                ui.ToolButton41, ui.ToolButton49, ui.ToolButton59, ui.Label59};

    // The store's separator goes between day, month and a four-digit year, followed by the
    // abbreviated weekday. The scene form uses a two-digit year.
    const QString format = QStringLiteral("dd%1MM%1yyyy ddd").arg(store::dateSeparator());
    c_.events->setUp({{"ChapterStartCaption", "dtp9", "dtp2", "Label43", "ChapterEndCaption", "dtp10", "dtp6",
                       "Label44", "ChapterDaysCaption", "SE2", "Button25"},
                      format,
                      StoryDates::DaysCount::BetweenDates,
                      true});
    const QDate today = store::Clock::today();
    for (QDateEdit* editor : {ui.dtp11, ui.dtp12})
        setUpDateEditor(editor, format, today);
    c_.project = new ProjectDates({ui.dtp11, ui.Button17, ui.dtp12, ui.SE1, ui.Button18}, this);
    // Like the event panel's Set, both project buttons act only on editable content and begin the
    // edit before changing the dates.
    connect(c_.project, &ProjectDates::setEndClicked, this, [this] {
        if (!shown_.editable())
            return;
        beginEditing();
        c_.project->setEndFromDays();
    });
    connect(c_.project, &ProjectDates::getLastClicked, this, [this] {
        if (!shown_.editable())
            return;
        beginEditing();
        c_.project->getLast();
    });
}

void RecordForm::bindScene() {
    sceneUi_ = std::make_unique<Ui::SceneForm>();
    Ui::SceneForm& ui = *sceneUi_;
    ui.setupUi(this);
    store::Workspace& ws = context_.workspace;
    c_.tabs = ui.SceneTabs;
    c_.dataSheet = ui.SceneDataSheet;
    c_.castSheet = ui.TabSheet15;
    c_.code = ui.sectioncode_ed;
    c_.title = ui.sectiontitle_ed;
    c_.events = ui.SceneEventDates;
    c_.wordCount = ui.wcedit2;
    c_.countButton = ui.SpeedButton2;
    // Builds a refill that lists the setting titles from their comma text and appends a fixed last
    // item. The workspace is captured by reference and read again each time the drop-down is
    // entered, so settings added later appear.
    const auto settingsAnd = [&ws](const QString& last) {
        return [&ws, last] {
            return store::fromCommaText(store::GetAnyFielddata(QStringLiteral("title"), ws.setting())) << last;
        };
    };
    c_.fields = {
        {ui.sectioncode_ed, QStringLiteral("no"), {}, QStringLiteral("<Scene Code>"), {}},
        {ui.sectiontitle_ed, QStringLiteral("title"), QStringLiteral("Title"), QStringLiteral("<Scene Title>"), {}},
        {ui.ComboBox18,
         QStringLiteral("location"),
         QStringLiteral("Location"),
         {},
         settingsAnd(QStringLiteral("Other"))},
        {ui.ComboBox4, QStringLiteral("weather"), QStringLiteral("Weather"), {}, {}},
        {ui.ComboBox5, QStringLiteral("mood"), QStringLiteral("Mood"), {}, {}},
        {ui.ComboBox7,
         QStringLiteral("plotcode"),
         QStringLiteral("Plot ID"),
         {},
         [&ws] {
             // The plot drop-down lists the stored plot codes, with "No plot" as its last choice.
             return store::fromCommaText(store::GetAnyFielddata(QStringLiteral("plotcode"), ws.plot()))
                    << QStringLiteral("No plot");
         }},
        {ui.section_memo, QStringLiteral("des"), {}, {}, {}},
    };
    // These three drop-downs also follow the workspace pick lists: they are filled at construction
    // and replaced on `pickListChanged`. Entering `ComboBox7` additionally reloads it from the
    // plot table.
    c_.pickListCombos = {{ui.ComboBox4, store::PickList::Weather},
                         {ui.ComboBox5, store::PickList::Mood},
                         {ui.ComboBox7, store::PickList::PlotCodes}};
    // A scene form has no create-chapter action. The null first entry is what `setUpToolbar` and
    // the enabling methods test before touching it.
    toolbar_ = {nullptr,         ui.ToolButton42, ui.ToolButton44, ui.ToolButton45,
                ui.ToolButton47, ui.ToolButton43, ui.ToolButton58, ui.Label60};

    c_.events->setUp({{"SceneStartCaption", "dtp3", "dtp4", "Label53", "SceneEndCaption", "dtp7", "dtp8", "Label54",
                       "SceneDaysCaption", "SE3", "Button24"},
                      QStringLiteral("dd%1MM%1yy ddd").arg(store::dateSeparator()),
                      StoryDates::DaysCount::BetweenMoments,
                      false});
}

// Icons, shortcuts and connections are set up once. `toolbarBrowse(false)` then keeps Create Scene
// off until the owner says a scene can be added.
void RecordForm::setUpToolbar() {
    const Toolbar& t = toolbar_;
    if (t.createChapter) {
        t.createChapter->setIcon(ui::themeIcon(QStringLiteral("folder-new")));
        connect(t.createChapter, &QAction::triggered, this, &RecordForm::createChapterRequested);
    }
    t.createScene->setIcon(ui::lazyIcon([] { return newSceneIcon(ui::themeIcon(QStringLiteral("text-x-generic"))); }));
    t.remove->setIcon(ui::themeIcon(QStringLiteral("edit-delete")));
    t.save->setIcon(ui::themeIcon(QStringLiteral("document-save")));
    t.copy->setIcon(ui::themeIcon(QStringLiteral("edit-copy")));
    ui::filelink::setIcons(t.link, t.unlink);
    ui::filelink::setShortcuts(t.link, t.unlink);
    if (t.createChapter)
        ui::setShortcut(t.createChapter, ui::keys::createNew);
    ui::setShortcut(t.createScene, ui::keys::createBelow);
    ui::setShortcut(t.remove, ui::keys::remove);
    ui::setShortcut(t.save, ui::keys::save);
    ui::setShortcut(t.copy, ui::keys::copy);
    connect(t.createScene, &QAction::triggered, this, &RecordForm::createSceneRequested);
    connect(t.remove, &QAction::triggered, this, &RecordForm::deleteRequested);
    connect(t.save, &QAction::triggered, this, &RecordForm::saveRequested);
    connect(t.copy, &QAction::triggered, this, &RecordForm::copyRecordText);
    connect(t.link, &QAction::triggered, this, &RecordForm::linkFile);
    connect(t.unlink, &QAction::triggered, this, &RecordForm::unlinkFile);
    toolbarBrowse(false);
}

void RecordForm::setUpEntries() {
    // Every field editor, both date panels and the word count report entry. The toolbar and link
    // label do not.
    entries_ = new ui::EntryWatcher(this);
    for (const Field& field : c_.fields)
        entries_->watch(field.editor);
    for (QWidget* editor : c_.events->editors())
        entries_->watch(editor);
    if (c_.project)
        for (QWidget* editor : c_.project->editors())
            entries_->watch(editor);
    entries_->watch(c_.wordCount);
    connect(entries_, &ui::EntryWatcher::entered, this, &RecordForm::editorEntered);
    // The code is checked once the focus has settled elsewhere, so the message and the focus
    // given back do not fight the focus change still under way.
    connect(entries_, &ui::EntryWatcher::left, this, [this](QWidget* editor) {
        if (editor == c_.code)
            QMetaObject::invokeMethod(this, &RecordForm::checkCodeOnLeave, Qt::QueuedConnection);
    });
}

// Chapters are edited through `chapterx` and scenes through `sectionall`. Showing, locating,
// writing and the uniqueness check on save all read this view.
store::TableView& RecordForm::view() const {
    store::Workspace& ws = context_.workspace;
    return kind_ == Kind::Chapter ? ws.chapterx() : ws.sectionall();
}

// A new record's code is looked up here when the code editor is left. This view is refreshed by
// `startNew`, so it reads the stored codes rather than the view being edited.
store::TableView& RecordForm::codeCheckView() const {
    store::Workspace& ws = context_.workspace;
    return kind_ == Kind::Chapter ? ws.srcChapter() : ws.srcSection();
}

// A linear search by column name. It returns null when the form has no such field, for example
// weather on a chapter form, and `fieldText` then gives an empty string.
const RecordForm::Field* RecordForm::fieldFor(const QString& column) const {
    const auto found = std::find_if(c_.fields.begin(), c_.fields.end(),
                                    [&column](const Field& field) { return field.column == column; });
    return found == c_.fields.end() ? nullptr : &*found;
}

QString RecordForm::fieldText(const QString& column) const {
    const Field* field = fieldFor(column);
    return field ? textOf(field->editor) : QString();
}

QString RecordForm::code() const { return c_.code->text(); }

void RecordForm::refuse(const QString& text) { context_.prompter.information(ui::Prompter::Tone::Refusal, text); }

// Only drop-downs bound to the changed list are refilled. Their shown text stays, as
// `replaceItems` promises.
void RecordForm::onPickListChanged(store::PickList list, const QStringList& items) {
    for (const auto& [combo, shown] : c_.pickListCombos)
        if (shown == list)
            ui::replaceItems(combo, items);
}

// --- Showing ------------------------------------------------------------------------------

void RecordForm::showRecord(const QModelIndex& node) {
    // The view must already stand on the record for `node`: its current row gives the key and
    // every value shown.
    store::TableView& v = view();
    shown_ = Shown{Shown::Record, v.rowKey(), node};
    for (const Field& field : c_.fields)
        setTextOf(field.editor, v.text(field.column));
    toolbar_.linkLabel->setText(ui::filelink::labelText(v.text(QStringLiteral("filelink"))));
    c_.events->load(v.dateTime(QStringLiteral("datestart")), v.dateTime(QStringLiteral("dateend")));
    if (c_.project)
        c_.project->load(v.dateTime(QStringLiteral("projectstart")).date(),
                         v.dateTime(QStringLiteral("projectend")).date());
    c_.wordCount->setValue(countValue(v.integer(QStringLiteral("wc"))));
    // Taken only after every editor is filled, so the shown values become the baseline for unsaved
    // typing.
    unsaved_.remember();
}

void RecordForm::showNodeOnly(const QModelIndex& node) {
    // A node with no matching row is kept with key 0 and is not a record.
    shown_ = Shown{Shown::NodeOnly, 0, node};
    clearEditors();
}

void RecordForm::showNothing() {
    shown_ = Shown();
    clearEditors();
}

// Only the fields and the word count are cleared; the date panels and the link label keep their
// values.
void RecordForm::clearEditors() {
    for (const Field& field : c_.fields)
        clearText(field.editor);
    c_.wordCount->setValue(0);
    unsaved_.remember();
}

void RecordForm::setBookTitle(const QString& title) {
    if (c_.bookTitle)
        c_.bookTitle->setText(title);
}

void RecordForm::setLinkLabelToNoLink() { toolbar_.linkLabel->setText(ui::filelink::noLinkText()); }

// Only the scene form has a cast sheet. Before the tab is hidden the data sheet is made current,
// so the form does not stay on a hidden page.
void RecordForm::setCastTabVisible(bool visible) {
    if (!c_.castSheet)
        return;
    if (!visible)
        c_.tabs->setCurrentWidget(c_.dataSheet);
    c_.tabs->setTabVisible(c_.tabs->indexOf(c_.castSheet), visible);
}

void RecordForm::focusCode() {
    // As if the author went there: the code is entered (its placeholder goes) and typing
    // replaces what it holds.
    c_.code->setFocus(Qt::ShortcutFocusReason);
    c_.code->selectAll();
}

// --- Creating -------------------------------------------------------------------------------

bool RecordForm::startNew(const QModelIndex& anchor) {
    // Only the chapter form switches to its data sheet here; for a scene,
    // `setCastTabVisible(false)` below does it.
    if (kind_ == Kind::Chapter)
        c_.tabs->setCurrentWidget(c_.dataSheet);
    // Any pending edit on the view is dropped before the form takes up a new record.
    view().cancel();
    shown_ = Shown{Shown::New, 0, anchor};
    // The code check reads the codes as stored; a view that cannot read them has said so.
    if (!store::refreshtable(codeCheckView()))
        return false;
    toolbarEdit();
    // There is no row to attach characters to yet.
    setCastTabVisible(false);
    const QDate today = store::Clock::today();
    c_.events->reset(today);
    if (c_.project)
        c_.project->reset(today);
    // The word count and the link label keep what they showed.
    for (const Field& field : c_.fields) {
        // Fields with a placeholder (code and title) show it; the rest are emptied.
        if (field.placeholder.isEmpty())
            clearText(field.editor);
        else
            setTextOf(field.editor, field.placeholder);
    }
    // The placeholders and today's dates become the baseline, so only the author's own changes
    // count as unsaved.
    unsaved_.remember();
    updateEnabling();
    return true;
}

// Does nothing unless a new record is being started. Otherwise it drops the view's pending edit
// and empties the fields.
void RecordForm::abandonNew() {
    if (!isNew())
        return;
    shown_ = Shown();
    view().cancel();
    clearEditors();
}

// --- Toolbar and enabling -------------------------------------------------------------------

void RecordForm::toolbarBrowse(bool canAddScene) {
    // Remove needs a tree node, and link and unlink need a stored record. Save stays off while
    // browsing.
    if (toolbar_.createChapter)
        toolbar_.createChapter->setEnabled(true);
    toolbar_.createScene->setEnabled(canAddScene);
    toolbar_.remove->setEnabled(shown_.hasNode());
    toolbar_.save->setEnabled(false);
    toolbar_.link->setEnabled(showsRecord());
    toolbar_.unlink->setEnabled(showsRecord());
}

void RecordForm::toolbarEdit() {
    if (toolbar_.createChapter)
        toolbar_.createChapter->setEnabled(false);
    toolbar_.createScene->setEnabled(false);
    toolbar_.remove->setEnabled(false);
    toolbar_.save->setEnabled(true);
    // A new record has no row yet, so nothing to link.
    toolbar_.link->setEnabled(showsRecord());
    toolbar_.unlink->setEnabled(showsRecord());
}

void RecordForm::updateEnabling() {
    // Editors that show no record (nothing chosen, or a node whose code matches no row) are
    // greyed, so nothing typed there can be saved into some other record.
    c_.tabs->setEnabled(shown_.editable());
    c_.dataSheet->setEnabled(shown_.editable());
    // The cast sheet needs a stored row, not just editable content, so it stays disabled for a new
    // record.
    if (c_.castSheet)
        c_.castSheet->setEnabled(showsRecord());
}

// Returns false only when a stored record's row cannot be found, reached or put in edit. A new
// record puts whatever row the view stands on into edit. With an empty view there is nothing to
// begin, and the result is true.
bool RecordForm::beginEditing() {
    toolbarEdit();
    // The record's edit begins; one that cannot begin has been said by the view and leaves F4
    // without effect (Save still stores the editors).
    store::TableView& v = view();
    if (showsRecord())
        return locateShown() && v.edit();
    // Nothing is written to that row; its edit state is what lets F4 save the new record.
    if (isNew() && v.rowCount() > 0)
        return v.edit();
    return true;
}

// Entering any editor of editable content starts the edit. For the entered field, a new record's
// untouched placeholder is removed, and a drop-down with a refill gets fresh items while keeping
// its text.
void RecordForm::editorEntered(QWidget* editor) {
    if (!shown_.editable())
        return;
    beginEditing();
    for (const Field& field : c_.fields) {
        if (field.editor != editor)
            continue;
        // A new record's placeholder goes when its editor is entered.
        if (isNew() && !field.placeholder.isEmpty() && textOf(editor) == field.placeholder)
            clearText(editor);
        if (field.refill)
            ui::replaceItems(qobject_cast<QComboBox*>(editor), field.refill());
    }
}

// Only a new record's code is checked on leaving; a stored record's code is checked at save.
void RecordForm::checkCodeOnLeave() {
    if (!isNew())
        return;
    if (store::searchtable(c_.code->text(), QStringLiteral("no"), codeCheckView())) {
        refuse(ui::texts::codeInUse);
        c_.code->clear();
        // `setFocus` without a reason uses `Qt::OtherFocusReason`, so `EntryWatcher` does not
        // report this return as a new entry.
        c_.code->setFocus();
    }
}

// --- Saving -----------------------------------------------------------------------------------

bool RecordForm::refuseMissingCode() {
    // A code counts as missing when it is empty or still the placeholder, for example an untouched
    // "<Chapter Code>". Returns true when the save is refused.
    const QString text = code();
    if (!text.isEmpty() && text != c_.fields.front().placeholder)
        return false;
    refuse(kind_ == Kind::Chapter ? QStringLiteral("Please input chapter code!")
                                  : QStringLiteral("Please input scene code!"));
    c_.code->clear();
    // The focus stays here: on the tree, the release of the key that saved would select a node
    // and abandon the new record.
    c_.code->setFocus();
    return true;
}

bool RecordForm::refuseInput() {
    // The checks run in order and stop at the first problem. The tree code's form and length come
    // first, then the length of each captioned field, then uniqueness in the edited view. Only one
    // message is shown.
    std::optional<QString> problem = treeCodeProblem(code());
    for (const Field& field : c_.fields)
        if (!problem && !field.caption.isEmpty())
            problem = lengthProblem(field.caption, textOf(field.editor));
    if (problem) {
        refuse(*problem);
        return true;
    }
    // A second record with the code would never be shown: its node would show the first one.
    if (codeInUse(view(), code(), showsRecord() ? shown_.key : 0)) {
        refuse(ui::texts::codeInUse);
        c_.code->clear();
        c_.code->setFocus();
        return true;
    }
    return false;
}

// Returns true when the view's current row is the shown record's, moving there if needed. Returns
// false for content that is not stored, or for a key no longer in the view.
bool RecordForm::locateShown() {
    if (!showsRecord())
        return false;
    store::TableView& v = view();
    const int row = store::findRowByKey(v, shown_.key);
    if (row < 0)
        return false;
    return v.currentRow() == row || v.moveTo(row);
}

// Writes into whatever row the view stands on, and returns false at the first `setValue` that
// fails. The book column is spelled `bookID` for chapters and `BookID` for scenes.
bool RecordForm::write(qint64 bookKey) {
    store::TableView& v = view();
    // Runs before any write, so even a failed write notes the shown project end for "Get Last".
    if (c_.project)
        c_.project->noteVisitedEnd();
    bool written = v.setValue(kind_ == Kind::Chapter ? QStringLiteral("bookID") : QStringLiteral("BookID"), bookKey);
    for (const Field& field : c_.fields)
        written = written && v.setValue(field.column, textOf(field.editor));
    written = written && v.setValue(QStringLiteral("datestart"), c_.events->start()) &&
              v.setValue(QStringLiteral("dateend"), c_.events->end());
    if (c_.project)
        written = written && v.setValue(QStringLiteral("projectstart"), c_.project->start()) &&
                  v.setValue(QStringLiteral("projectend"), c_.project->end());
    // The word count is written last. Its box holds a clamped int, so a count beyond the int range
    // is stored as the int maximum.
    return written && v.setValue(QStringLiteral("wc"), c_.wordCount->value());
}

void RecordForm::noteSaved(const QModelIndex& node) {
    // After a save the view's current row is the record, so its key becomes the shown key and the
    // saved values the new baseline.
    shown_ = Shown{Shown::Record, view().rowKey(), node};
    unsaved_.remember();
}

// --- Record text, link, word count ------------------------------------------------------------

void RecordForm::copyRecordText() {
    if (!shown_.editable())
        return;
    store::Workspace& ws = context_.workspace;
    store::TableView& v = view();
    // A new record has nothing stored yet.
    const bool stored = locateShown();
    const QString storedWordCount = stored ? v.text(QStringLiteral("wc")) : QString();
    const QString storedFileLink = stored ? v.text(QStringLiteral("filelink")) : QString();
    QString text;
    if (kind_ == Kind::Chapter) {
        ChapterRecordText r;
        r.bookTitle = ws.book().text(QStringLiteral("title"));
        r.code = code();
        r.title = fieldText(QStringLiteral("title"));
        r.eventStart = c_.events->start();
        r.eventEnd = c_.events->end();
        r.location = fieldText(QStringLiteral("location"));
        r.description = fieldText(QStringLiteral("des"));
        r.projectStart = c_.project->start();
        r.projectEnd = c_.project->end();
        r.storedWordCount = storedWordCount;
        r.storedFileLink = storedFileLink;
        r.projectNotes = fieldText(QStringLiteral("projectnote"));
        text = chapter2txt(r);
    } else {
        SectionRecordText r;
        r.code = code();
        r.title = fieldText(QStringLiteral("title"));
        r.eventStart = c_.events->start();
        r.eventEnd = c_.events->end();
        r.location = fieldText(QStringLiteral("location"));
        r.weather = fieldText(QStringLiteral("weather"));
        r.mood = fieldText(QStringLiteral("mood"));
        r.plot = fieldText(QStringLiteral("plotcode"));
        r.storedWordCount = storedWordCount;
        r.storedFileLink = storedFileLink;
        if (stored) {
            // Every row of the `sectionChar` view is listed by its `charname` column; no rows are
            // filtered out here.
            store::TableView& cast = ws.sectionChar();
            const int name = cast.columnIndex(QStringLiteral("charname"));
            for (int row = 0; row < cast.rowCount(); ++row)
                r.cast << cast.valueAt(row, name).toString();
        }
        // The other parts are taken from the editors as shown, unsaved typing included.
        r.description = fieldText(QStringLiteral("des"));
        text = section2txt(r);
    }
    ui::copyRecordText(context_, text);
}

// Link and unlink act only on a stored record that the view can reach. Unlink resets the label
// only when the link was removed.
void RecordForm::linkFile() {
    if (locateShown())
        ui::filelink::openOrLink(view(), context_.prompter);
}

void RecordForm::unlinkFile() {
    if (locateShown() && ui::filelink::removeLink(view()))
        setLinkLabelToNoLink();
}

// Content that is not editable takes no count but still reports success. If the edit cannot begin,
// the result is false and the box is left as it was. Counts below 0 show as 0.
bool RecordForm::applyWordCount(qint64 count) {
    if (!shown_.editable())
        return true;
    if (!beginEditing())
        return false;
    c_.wordCount->setValue(countValue(count));
    return true;
}

// Only a stored record is counted: a new one has no link and no scenes yet, and its view stands
// on another row whose document must not be taken for it.
void RecordForm::requestWordCount() {
    // The signal is emitted while the view stands on the record's row, so the receiver reads that
    // row.
    if (showsRecord() && locateShown())
        Q_EMIT wordCountRequested();
}

} // namespace inkhaven::structure
