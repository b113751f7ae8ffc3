// Chapter and scene records: showing, creating, saving, copying and linking.
#include "structure/chapterscenepage.h"

#include "store/commatext.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "structure/recordcheck.h"
#include "structure/recordtext.h"
#include "structure/structuretreemodel.h"
#include "structure/structuretreeview.h"
#include "ui/bookevents.h"
#include "ui/entrywatcher.h"
#include "ui/filelink.h"
#include "ui/notices.h"
#include "ui/prompter.h"
#include "ui/texts.h"

#include "ui_chapterscenepage.h"

#include <algorithm>
#include <limits>

namespace inkhaven::structure {
namespace {
const QString chapterCodePlaceholder = QStringLiteral("<Chapter Code>");
const QString chapterTitlePlaceholder = QStringLiteral("<Chapter Title>");
const QString sceneCodePlaceholder = QStringLiteral("<Scene Code>");
const QString sceneTitlePlaceholder = QStringLiteral("<Scene Title>");

// Word counts are shown in a box that holds a non-negative int.
int countValue(qint64 count) { return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())); }

// Moves the cursor to the start after setting the text, so a long code or title shows its
// beginning rather than its end.
void setLine(QLineEdit* editor, const QString& text) {
    editor->setText(text);
    editor->setCursorPosition(0);
}
} // namespace

// --- Showing ------------------------------------------------------------------------------

void ChapterScenePage::showChapter(const QModelIndex& node) {
    // Reads whatever row the chapter view currently stands on, so the caller must move the view to
    // the record first. The row key and the tree node are kept so that later saves, deletes, links
    // and copies find this same record by key, even after the view has moved.
    store::TableView& view = context().workspace.chapterx();
    chapter_.kind = Shown::Record;
    chapter_.key = view.rowKey();
    chapter_.node = node;
    setLine(ui_->chapcode_ed, view.text(QStringLiteral("no")));
    ui_->Label59->setText(ui::filelink::labelText(view.text(QStringLiteral("filelink"))));
    setLine(ui_->chaptitle_ed, view.text(QStringLiteral("title")));
    ui_->chap_memo->setPlainText(view.text(QStringLiteral("des")));
    ui_->chapproj_memo->setPlainText(view.text(QStringLiteral("projectnote")));
    ui_->ComboBox21->setEditText(view.text(QStringLiteral("location")));
    loadChapterDates();
    // countValue keeps the count inside the int range the spin box holds: a stored 3000000000
    // shows as 2147483647, and a negative count shows as 0.
    ui_->wcedit->setValue(countValue(view.integer(QStringLiteral("wc"))));
}

// This is the scene counterpart of showChapter: it reads the current row of the scene view and
// records its key and node. The caller must have moved that view to the scene first.
void ChapterScenePage::showScene(const QModelIndex& node) {
    store::TableView& view = context().workspace.sectionall();
    scene_.kind = Shown::Record;
    scene_.key = view.rowKey();
    scene_.node = node;
    setLine(ui_->sectioncode_ed, view.text(QStringLiteral("no")));
    setLine(ui_->sectiontitle_ed, view.text(QStringLiteral("title")));
    ui_->Label60->setText(ui::filelink::labelText(view.text(QStringLiteral("filelink"))));
    ui_->ComboBox4->setEditText(view.text(QStringLiteral("weather")));
    ui_->ComboBox5->setEditText(view.text(QStringLiteral("mood")));
    ui_->section_memo->setPlainText(view.text(QStringLiteral("des")));
    ui_->ComboBox7->setEditText(view.text(QStringLiteral("plotcode")));
    ui_->ComboBox18->setEditText(view.text(QStringLiteral("location")));
    loadSceneDates();
    ui_->wcedit2->setValue(countValue(view.integer(QStringLiteral("wc"))));
    // Refreshed last, once scene_ names the stored record, so the cast delete button reflects the
    // scene just shown.
    updateCastDeleteButton();
}

// Blanks the editors and sets the location combo to the "select" text. The file link label and the
// dates are not touched here.
void ChapterScenePage::clearChapterEditors() {
    ui_->chapcode_ed->clear();
    ui_->chaptitle_ed->clear();
    ui_->chap_memo->clear();
    ui_->chapproj_memo->clear();
    ui_->ComboBox21->setEditText(ui::texts::select);
    ui_->wcedit->setValue(0);
}

void ChapterScenePage::clearSceneEditors() {
    ui_->sectioncode_ed->clear();
    ui_->sectiontitle_ed->clear();
    ui_->section_memo->clear();
    for (QComboBox* combo : {ui_->ComboBox4, ui_->ComboBox5, ui_->ComboBox7, ui_->ComboBox18})
        combo->setEditText(ui::texts::select);
    ui_->wcedit2->setValue(0);
}

// Succeeds only for a stored record whose key is still found in the view. It returns false for a
// new or empty record and for a record whose row has gone, so callers that need a stored row
// simply do nothing in those cases.
bool ChapterScenePage::locateShown(store::TableView& view, const Shown& shown) {
    if (shown.kind != Shown::Record)
        return false;
    const int row = findRowByKey(view, shown.key);
    if (row < 0)
        return false;
    // If the row is already current, no move is made. For example, with the key found at row 5: a
    // view on row 5 returns true at once, and a view on row 2 is moved to 5 and returns whether
    // that move succeeded.
    return view.currentRow() == row || view.moveTo(row);
}

// --- Creating ------------------------------------------------------------------------------

void ChapterScenePage::addchapter() {
    store::Workspace& ws = context().workspace;
    // A chapter row stores the book's row key as its bookID when it is saved, so no chapter can be
    // started while the book table is empty.
    if (ws.book().rowCount() == 0) {
        showError(QStringLiteral("Create book first!"));
        return;
    }
    showChapterTab();
    ui_->ChapterTabs->setCurrentWidget(ui_->ChapterDataSheet);
    // Any pending edit on the chapter view is dropped. chapter_ is then reset, so no key or node
    // from the previously shown chapter carries over into the new one.
    ws.chapterx().cancel();
    chapter_ = Shown();
    chapter_.kind = Shown::New;
    // srcChapter is the table that checkChapterCodeOnLeave searches for a duplicate code, so it is
    // refreshed before the new code can be typed.
    store::refreshtable(ws.srcChapter());
    setChapterToolbarEdit();
    resetChapterDates();
    setLine(ui_->chapcode_ed, chapterCodePlaceholder);
    setLine(ui_->chaptitle_ed, chapterTitlePlaceholder);
    ui_->ComboBox21->setEditText(ui::texts::select);
    ui_->chap_memo->clear();
    ui_->chapproj_memo->clear();
    updateEditorEnabling();
}

void ChapterScenePage::addsection() {
    store::Workspace& ws = context().workspace;
    if (ws.book().rowCount() == 0) {
        showError(QStringLiteral("Create book first!"));
        return;
    }
    // The selected node becomes the anchor that sectionpost places the new scene against. Without
    // a selection nothing happens and no message is shown.
    const QModelIndex anchor = ui_->TreeView2->selectedNode();
    if (!anchor.isValid())
        return;
    showSceneTab();
    ws.sectionall().cancel();
    scene_ = Shown();
    scene_.kind = Shown::New;
    scene_.node = anchor;
    store::refreshtable(ws.srcSection());
    setSceneToolbarEdit();
    // The cast list stays hidden while the scene is new, because there is no stored scene yet to
    // list cast for. sectionpost shows it again after a successful save.
    setCastTabVisible(false);
    resetSceneDates();
    for (QComboBox* combo : {ui_->ComboBox4, ui_->ComboBox5, ui_->ComboBox7, ui_->ComboBox18})
        combo->setEditText(ui::texts::select);
    setLine(ui_->sectioncode_ed, sceneCodePlaceholder);
    setLine(ui_->sectiontitle_ed, sceneTitlePlaceholder);
    ui_->section_memo->clear();
    updateEditorEnabling();
}

// --- Entering and leaving editors -------------------------------------------------------------

void ChapterScenePage::setUpEntries() {
    // Each group of editors gets its own watcher. Entering any editor in a group starts editing
    // that record, and leaving a code editor queues the duplicate-code check for a new record.
    chapterEntries_ = new ui::EntryWatcher(this);
    for (QWidget* editor : std::initializer_list<QWidget*>{
             ui_->chapcode_ed, ui_->chaptitle_ed, ui_->dtp9, ui_->dtp2, ui_->dtp10, ui_->dtp6, ui_->SE2,
             ui_->ComboBox21, ui_->chap_memo, ui_->dtp11, ui_->dtp12, ui_->SE1, ui_->chapproj_memo, ui_->wcedit})
        chapterEntries_->watch(editor);
    sceneEntries_ = new ui::EntryWatcher(this);
    for (QWidget* editor : std::initializer_list<QWidget*>{
             ui_->sectioncode_ed, ui_->sectiontitle_ed, ui_->dtp3, ui_->dtp4, ui_->dtp7, ui_->dtp8, ui_->SE3,
             ui_->ComboBox7, ui_->ComboBox18, ui_->ComboBox4, ui_->ComboBox5, ui_->section_memo, ui_->wcedit2})
        sceneEntries_->watch(editor);
    connect(chapterEntries_, &ui::EntryWatcher::entered, this, &ChapterScenePage::chapterEditorEntered);
    connect(sceneEntries_, &ui::EntryWatcher::entered, this, &ChapterScenePage::sceneEditorEntered);
    // The code is checked once the focus has settled elsewhere, so the message and the focus
    // given back do not fight the focus change still under way.
    connect(chapterEntries_, &ui::EntryWatcher::left, this, [this](QWidget* editor) {
        if (editor == ui_->chapcode_ed)
            QMetaObject::invokeMethod(this, &ChapterScenePage::checkChapterCodeOnLeave, Qt::QueuedConnection);
    });
    connect(sceneEntries_, &ui::EntryWatcher::left, this, [this](QWidget* editor) {
        if (editor == ui_->sectioncode_ed)
            QMetaObject::invokeMethod(this, &ChapterScenePage::checkSceneCodeOnLeave, Qt::QueuedConnection);
    });
}

// For a stored chapter, the view is first moved back to the record by its key and only then put
// into edit state. If the record is no longer found, no edit is started.
void ChapterScenePage::beginChapterEdit() {
    store::TableView& view = context().workspace.chapterx();
    if (chapter_.kind == Shown::Record) {
        if (locateShown(view, chapter_))
            view.edit();
    } else if (chapter_.kind == Shown::New && view.rowCount() > 0) {
        // Nothing is written to that row; its edit state is what lets F4 save the new chapter.
        view.edit();
    }
}

void ChapterScenePage::beginSceneEdit() {
    store::TableView& view = context().workspace.sectionall();
    if (scene_.kind == Shown::Record) {
        if (locateShown(view, scene_))
            view.edit();
    } else if (scene_.kind == Shown::New && view.rowCount() > 0) {
        view.edit();
    }
}

void ChapterScenePage::chapterEditorEntered(QWidget* editor) {
    // Entering an editor starts editing only while the shown record allows it.
    if (!chapter_.editable())
        return;
    setChapterToolbarEdit();
    beginChapterEdit();
    // A placeholder is cleared only for a new record, and only while its text is still exactly the
    // placeholder, so anything the user has already typed is kept.
    if (chapter_.kind == Shown::New) {
        if (editor == ui_->chapcode_ed && ui_->chapcode_ed->text() == chapterCodePlaceholder)
            ui_->chapcode_ed->clear();
        if (editor == ui_->chaptitle_ed && ui_->chaptitle_ed->text() == chapterTitlePlaceholder)
            ui_->chaptitle_ed->clear();
    }
    // The location list is rebuilt from the comma text in the settings' "title" field each time
    // the combo is entered, so changes to the settings show up without reopening the page.
    if (editor == ui_->ComboBox21)
        setComboItems(ui_->ComboBox21, store::fromCommaText(store::GetAnyFielddata(
                                           QStringLiteral("title"), context().workspace.setting())));
}

void ChapterScenePage::sceneEditorEntered(QWidget* editor) {
    if (!scene_.editable())
        return;
    setSceneToolbarEdit();
    beginSceneEdit();
    if (scene_.kind == Shown::New) {
        if (editor == ui_->sectioncode_ed && ui_->sectioncode_ed->text() == sceneCodePlaceholder)
            ui_->sectioncode_ed->clear();
        if (editor == ui_->sectiontitle_ed && ui_->sectiontitle_ed->text() == sceneTitlePlaceholder)
            ui_->sectiontitle_ed->clear();
    }
    store::Workspace& ws = context().workspace;
    // The scene location list comes from the same settings field with "Other" added. The plot list
    // comes from the plot table's "plotcode" field with "No plot" added.
    if (editor == ui_->ComboBox18) {
        QStringList items = store::fromCommaText(store::GetAnyFielddata(QStringLiteral("title"), ws.setting()));
        setComboItems(ui_->ComboBox18, items << QStringLiteral("Other"));
    } else if (editor == ui_->ComboBox7) {
        QStringList items = store::fromCommaText(store::GetAnyFielddata(QStringLiteral("plotcode"), ws.plot()));
        setComboItems(ui_->ComboBox7, items << QStringLiteral("No plot"));
    }
}

// Only a new chapter's code is checked on leaving the editor. A stored chapter's code is checked
// at save time by refuseChapterInput.
void ChapterScenePage::checkChapterCodeOnLeave() {
    if (chapter_.kind != Shown::New)
        return;
    if (store::searchtable(ui_->chapcode_ed->text(), QStringLiteral("no"), context().workspace.srcChapter())) {
        refuse(ui::texts::codeInUse);
        ui_->chapcode_ed->clear();
        ui_->chapcode_ed->setFocus();
    }
}

void ChapterScenePage::checkSceneCodeOnLeave() {
    if (scene_.kind != Shown::New)
        return;
    if (store::searchtable(ui_->sectioncode_ed->text(), QStringLiteral("no"), context().workspace.srcSection())) {
        refuse(ui::texts::codeInUse);
        ui_->sectioncode_ed->clear();
        ui_->sectioncode_ed->setFocus();
    }
}

// --- Saving --------------------------------------------------------------------------------

void ChapterScenePage::chapterpostit() {
    // The tree is enabled again before any check, so it stays usable even when this save is
    // refused.
    ui_->TreeView2->setEnabled(true);
    const QString code = ui_->chapcode_ed->text();
    // An empty code, or the unchanged placeholder, counts as no code at all.
    if (code.isEmpty() || code == chapterCodePlaceholder) {
        refuse(QStringLiteral("Please input chapter code!"));
        ui_->chapcode_ed->clear();
        // The focus stays here: on the tree, the release of the key that saved would select a
        // node and abandon the new chapter.
        ui_->chapcode_ed->setFocus();
        return;
    }
    chapterpost();
}

// This is the scene counterpart of chapterpostit. It refuses an empty or placeholder code and
// keeps the focus in the code editor; it does not touch the tree's enabling.
void ChapterScenePage::scenepostit() {
    const QString code = ui_->sectioncode_ed->text();
    if (code.isEmpty() || code == sceneCodePlaceholder) {
        refuse(QStringLiteral("Please input scene code!"));
        ui_->sectioncode_ed->clear();
        ui_->sectioncode_ed->setFocus();
        return;
    }
    sectionpost();
}

bool ChapterScenePage::refuseChapterInput() {
    const QString code = ui_->chapcode_ed->text();
    // Checks run in a fixed order: the tree code first, then the title length, then the location
    // length. Only the first problem found is reported.
    std::optional<QString> problem = treeCodeProblem(code);
    if (!problem)
        problem = lengthProblem(QStringLiteral("Title"), ui_->chaptitle_ed->text());
    if (!problem)
        problem = lengthProblem(QStringLiteral("Loc"), ui_->ComboBox21->currentText());
    if (problem) {
        refuse(*problem);
        return true;
    }
    // A second record with the code would never be shown: its node would show the first one.
    const qint64 own = chapter_.kind == Shown::Record ? chapter_.key : 0;
    if (codeInUse(context().workspace.chapterx(), code, own)) {
        refuse(ui::texts::codeInUse);
        ui_->chapcode_ed->clear();
        ui_->chapcode_ed->setFocus();
        return true;
    }
    return false;
}

bool ChapterScenePage::refuseSceneInput() {
    const QString code = ui_->sectioncode_ed->text();
    std::optional<QString> problem = treeCodeProblem(code);
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("Title"), ui_->sectiontitle_ed->text()},
        {QStringLiteral("Location"), ui_->ComboBox18->currentText()},
        {QStringLiteral("Weather"), ui_->ComboBox4->currentText()},
        {QStringLiteral("Mood"), ui_->ComboBox5->currentText()},
        {QStringLiteral("Plot ID"), ui_->ComboBox7->currentText()},
    };
    // Once a problem is found, the later fields are not checked. Fields are tried in the order
    // Title, Location, Weather, Mood and Plot ID, so a too-long title hides any problem with the
    // mood.
    for (const auto& [caption, text] : fields)
        if (!problem)
            problem = lengthProblem(caption, text);
    if (problem) {
        refuse(*problem);
        return true;
    }
    const qint64 own = scene_.kind == Shown::Record ? scene_.key : 0;
    if (codeInUse(context().workspace.sectionall(), code, own)) {
        refuse(ui::texts::codeInUse);
        ui_->sectioncode_ed->clear();
        ui_->sectioncode_ed->setFocus();
        return true;
    }
    return false;
}

void ChapterScenePage::chapterpost() {
    if (!chapter_.editable() || refuseChapterInput())
        return;
    store::Workspace& ws = context().workspace;
    store::TableView& view = ws.chapterx();
    visitedend_ = ui_->dtp12->date();
    const bool isNew = chapter_.kind == Shown::New;
    // A new chapter appends a fresh row. A stored chapter is found again by its key and put into
    // edit state, and if it has been removed, the save stops with an error.
    if (isNew) {
        if (!view.append()) {
            showError(view.lastError());
            return;
        }
    } else if (!locateShown(view, chapter_) || !view.edit()) {
        showError(QStringLiteral("The chapter shown is no longer stored."));
        return;
    }
    const QString code = ui_->chapcode_ed->text();
    // The && chain stops at the first value that cannot be written. The post below is then
    // skipped, and the row is cancelled, which for a new chapter discards the appended row.
    const bool written =
        view.setValue(QStringLiteral("bookID"), ws.book().rowKey()) && view.setValue(QStringLiteral("no"), code) &&
        view.setValue(QStringLiteral("title"), ui_->chaptitle_ed->text()) &&
        view.setValue(QStringLiteral("des"), ui_->chap_memo->toPlainText()) &&
        view.setValue(QStringLiteral("projectnote"), ui_->chapproj_memo->toPlainText()) &&
        view.setValue(QStringLiteral("datestart"), chapterEventStart()) &&
        view.setValue(QStringLiteral("dateend"), chapterEventEnd()) &&
        view.setValue(QStringLiteral("projectstart"), chapterProjectStart()) &&
        view.setValue(QStringLiteral("projectend"), chapterProjectEnd()) &&
        view.setValue(QStringLiteral("location"), ui_->ComboBox21->currentText()) &&
        view.setValue(QStringLiteral("wc"), ui_->wcedit->value());
    if (!written || !view.post()) {
        showError(view.lastError());
        view.cancel();
        return;
    }
    // The node is placed only after a successful post, because only then does the row have a key.
    // chapter_ becomes a stored record holding that key and node, so the next save edits this row
    // instead of appending another.
    if (isNew) {
        const QModelIndex node = placeNewChapterNode(code);
        chapter_.kind = Shown::Record;
        chapter_.key = view.rowKey();
        chapter_.node = node;
        ui_->TreeView2->selectNode(node);
    } else if (chapter_.node.isValid()) {
        model_->setNodeText(chapter_.node, code);
    }
    ui_->TreeView2->setFocus();
    setChapterToolbarBrowse();
    // The tree is sorted before it is stored, so the stored tree keeps the sorted order, including
    // a renamed node's new position.
    model_->sortAll();
    savesectiontreedata();
    updateEditorEnabling();
}

void ChapterScenePage::sectionpost() {
    if (!scene_.editable() || refuseSceneInput())
        return;
    store::Workspace& ws = context().workspace;
    store::TableView& view = ws.sectionall();
    const bool isNew = scene_.kind == Shown::New;
    // The anchor recorded by addsection is preferred. The current selection is used only when no
    // valid node was recorded.
    QModelIndex anchor = scene_.node;
    if (isNew) {
        if (!anchor.isValid())
            anchor = ui_->TreeView2->selectedNode();
        if (!anchor.isValid()) {
            refuse(QStringLiteral("Please select the chapter of the new scene first!"));
            return;
        }
        if (!view.append()) {
            showError(view.lastError());
            return;
        }
    } else if (!locateShown(view, scene_) || !view.edit()) {
        showError(QStringLiteral("The scene shown is no longer stored."));
        return;
    }
    const QString code = ui_->sectioncode_ed->text();
    const bool written =
        view.setValue(QStringLiteral("BookID"), ws.book().rowKey()) &&
        view.setValue(QStringLiteral("datestart"), sceneEventStart()) &&
        view.setValue(QStringLiteral("dateend"), sceneEventEnd()) && view.setValue(QStringLiteral("no"), code) &&
        view.setValue(QStringLiteral("title"), ui_->sectiontitle_ed->text()) &&
        view.setValue(QStringLiteral("location"), ui_->ComboBox18->currentText()) &&
        view.setValue(QStringLiteral("weather"), ui_->ComboBox4->currentText()) &&
        view.setValue(QStringLiteral("mood"), ui_->ComboBox5->currentText()) &&
        view.setValue(QStringLiteral("plotcode"), ui_->ComboBox7->currentText()) &&
        view.setValue(QStringLiteral("des"), ui_->section_memo->toPlainText()) &&
        view.setValue(QStringLiteral("wc"), ui_->wcedit2->value());
    if (!written || !view.post()) {
        showError(view.lastError());
        view.cancel();
        return;
    }
    if (isNew) {
        const QModelIndex node = placeNewSceneNode(anchor, code);
        // scene_ is reset before it is filled in, so nothing from the new-record state carries
        // over. The cast tab is then shown, because the scene now has a stored key.
        scene_ = Shown();
        scene_.kind = Shown::Record;
        scene_.key = view.rowKey();
        scene_.node = node;
        ui_->TreeView2->selectNode(node);
    } else if (scene_.node.isValid()) {
        model_->setNodeText(scene_.node, code);
    }
    ui_->TreeView2->setFocus();
    setSceneToolbarBrowse();
    model_->sortAll();
    setCastTabVisible(true);
    updateCastDeleteButton();
    savesectiontreedata();
    updateEditorEnabling();
}

// --- Record texts ----------------------------------------------------------------------------

void ChapterScenePage::chapter2txt() {
    // The text is built from the editors, so unsaved typing is included. The stored word count and
    // file link are added only when the chapter is found as a stored record.
    if (!chapter_.editable())
        return;
    store::Workspace& ws = context().workspace;
    ChapterRecordText r;
    r.bookTitle = ws.book().text(QStringLiteral("title"));
    r.code = ui_->chapcode_ed->text();
    r.title = ui_->chaptitle_ed->text();
    r.eventStart = chapterEventStart();
    r.eventEnd = chapterEventEnd();
    r.location = ui_->ComboBox21->currentText();
    r.description = ui_->chap_memo->toPlainText();
    r.projectStart = chapterProjectStart();
    r.projectEnd = chapterProjectEnd();
    // A new chapter has nothing stored yet.
    store::TableView& view = ws.chapterx();
    if (locateShown(view, chapter_)) {
        r.storedWordCount = view.text(QStringLiteral("wc"));
        r.storedFileLink = view.text(QStringLiteral("filelink"));
    }
    r.projectNotes = ui_->chapproj_memo->toPlainText();
    ui::copyRecordText(context(), structure::chapter2txt(r));
}

void ChapterScenePage::section2txt() {
    if (!scene_.editable())
        return;
    store::Workspace& ws = context().workspace;
    SectionRecordText r;
    r.code = ui_->sectioncode_ed->text();
    r.title = ui_->sectiontitle_ed->text();
    r.eventStart = sceneEventStart();
    r.eventEnd = sceneEventEnd();
    r.location = ui_->ComboBox18->currentText();
    r.weather = ui_->ComboBox4->currentText();
    r.mood = ui_->ComboBox5->currentText();
    r.plot = ui_->ComboBox7->currentText();
    store::TableView& view = ws.sectionall();
    // The cast is added only for a stored scene. It takes every row of the sectionChar view,
    // reading the "charname" column, in the view's row order.
    if (locateShown(view, scene_)) {
        r.storedWordCount = view.text(QStringLiteral("wc"));
        r.storedFileLink = view.text(QStringLiteral("filelink"));
        store::TableView& cast = ws.sectionChar();
        const int name = cast.columnIndex(QStringLiteral("charname"));
        for (int row = 0; row < cast.rowCount(); ++row)
            r.cast << cast.valueAt(row, name).toString();
    }
    r.description = ui_->section_memo->toPlainText();
    ui::copyRecordText(context(), structure::section2txt(r));
}

// --- External file links -----------------------------------------------------------------------

void ChapterScenePage::linkChapterFile() {
    store::TableView& view = context().workspace.chapterx();
    // For a new chapter, or one no longer stored, locateShown fails, so linking does nothing.
    if (locateShown(view, chapter_))
        ui::filelink::openOrLink(view, context().prompter);
}

void ChapterScenePage::unlinkChapterFile() {
    store::TableView& view = context().workspace.chapterx();
    // The label changes only when removeLink reports that the link was actually removed, so a
    // removal the prompter declines leaves the label as it was.
    if (locateShown(view, chapter_) && ui::filelink::removeLink(view, context().prompter))
        ui_->Label59->setText(ui::filelink::noLinkText());
}

void ChapterScenePage::linkSceneFile() {
    store::TableView& view = context().workspace.sectionall();
    if (locateShown(view, scene_))
        ui::filelink::openOrLink(view, context().prompter);
}

void ChapterScenePage::unlinkSceneFile() {
    store::TableView& view = context().workspace.sectionall();
    if (locateShown(view, scene_) && ui::filelink::removeLink(view, context().prompter))
        ui_->Label60->setText(ui::filelink::noLinkText());
}

// --- Word counts from elsewhere --------------------------------------------------------------

void ChapterScenePage::applyChapterWordCount(qint64 count) {
    // The count takes the same path as typing in the box: the toolbar switches to edit and the
    // stored record goes into edit state before the value is set. For example, 3000000000 is
    // clamped to 2147483647 and is stored at the next save.
    if (!chapter_.editable())
        return;
    setChapterToolbarEdit();
    beginChapterEdit();
    ui_->wcedit->setValue(countValue(count));
}

void ChapterScenePage::applySceneWordCount(qint64 count) {
    if (!scene_.editable())
        return;
    setSceneToolbarEdit();
    beginSceneEdit();
    ui_->wcedit2->setValue(countValue(count));
}

} // namespace inkhaven::structure
