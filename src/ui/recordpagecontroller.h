#pragma once

#include "ui/filling.h"
#include "ui/recordlist.h"
#include "ui/recordnavigator.h"
#include "ui/unsavedtyping.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QAction;
class QListView;
class QToolBar;
class QWidget;

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {

class Page;
struct PageContext;
class RecordToolBar;

// What a record page does with its own editors; the controller decides when. Every call comes
// while the controller's Filling is active, so the change signals the editors raise then are not
// taken for the author's.
class RecordEditors {
public:
    enum class Reset {
        NoRecord,       // the view has no current row any more
        NewRecord,      // Create New appended a row
        PageShownEmpty, // the page was shown while the view has no rows
    };

    // Shows the view's current row in the editors that are not bound to it.
    virtual void fillEditors() = 0;
    // Writes the editors into the view's current row before it is posted; false when a value
    // could not be written (the view has said why).
    virtual bool collectEditors() = 0;
    virtual void resetEditors(Reset why) = 0;
    // "Copy record data to clipboard": the record text of what the editors show.
    virtual QString recordText() = 0;
    // Where the author starts typing a new record.
    virtual QWidget* firstEditor() = 0;

protected:
    ~RecordEditors() = default;
};

// The controls of a record page that the controller runs.
struct RecordPageControls {
    // The records as a list of one column (nullptr where the page chooses records its own way).
    QListView* list = nullptr;
    QString listColumn;
    RecordNavigator* navigator = nullptr;
    QToolBar* toolBar = nullptr;
    QAction* createNew = nullptr;
    QAction* remove = nullptr;
    QAction* save = nullptr;
    QAction* copy = nullptr;
    // Enabled exactly while a record is shown.
    QWidget* editor = nullptr;
};

// What differs between record pages.
struct RecordPageRules {
    // Create New needs a saved current book ("No book created!" otherwise): the page's records
    // belong to a book.
    bool needsSavedBook = true;
    // The confirmation Delete asks ("Delete this character?").
    QString deleteQuestion;
    // Deletes the current record with whatever belongs to it; false when refused, the failure
    // said through the workspace. Without it the view deletes its current row.
    std::function<bool()> deleteRecord;

    // For records that are written together with other rows (a tree that shows them, say):
    //
    // The page chooses the record its editors show (by a node of a tree, say) and says which
    // with showChosen(); the editors stay on it whoever moves the view, and the controller never
    // puts the view's current row into editing.
    bool pageChoosesRecord = false;
    // Stores the shown record with whatever belongs to it, after collectEditors accepted the
    // editors; false when refused or failed (said), the edit going on. Without it the view
    // posts its current row.
    std::function<bool()> saveRecord = {};
    // Appends the record being entered with whatever belongs to it; false when refused or
    // failed (said), the entry going on. With it Create New appends no row: the record is
    // appended only by this, on Save. A page that chooses its records shows none afterwards
    // (the editors keep what they show) until it chooses one.
    std::function<bool()> saveNewRecord = {};
};

// Runs a record page: a view's records in a list, editors, a navigator and the toolbar "Create
// New", "Delete", "Save changes", "Copy record data to clipboard" in their shared states.
//
// It remembers which record the editors show and keeps them on the view's current record
// whoever moves it (the list, the navigator, another page, a new current book): the editors are
// refilled for another record and emptied when there is none, so Save only ever writes the
// record they show. A page that is not showing catches up when it is shown.
class RecordPageController : public QObject {
    Q_OBJECT
public:
    RecordPageController(Page& page, PageContext& context, store::TableView& view, RecordEditors& editors,
                         const RecordPageControls& controls, RecordPageRules rules);

    store::TableView& view() const { return view_; }
    RecordToolBar& toolBar() const { return *toolBar_; }
    RecordList* list() const { return list_; }
    // Active while the program fills editors or moves the view; a page's own change handlers
    // ask it before they take a change for the author's.
    Filling& filling() { return filling_; }
    bool hasRecord() const;
    // The record the editors show (which the view's current record may have left meanwhile).
    RecordIdentity shownRecord() const { return shown_; }

    // Shows the view's current record; an edit of it that was not saved is dropped.
    void showRecord();
    // A page that chooses its records shows this one (Kind::None: none); what was typed and not
    // saved is dropped, a record being entered included.
    void showChosen(RecordIdentity record);
    // A new record is being entered and not saved yet.
    bool isEnteringNew() const { return shown_.kind == RecordIdentity::Kind::New; }
    // The author begins changing the record: the toolbar switches to editing, the row to edit.
    // Changes the program makes while filling are ignored.
    void startEditing();
    // A value that goes into the record at once (a drop-down's text, say), beginning its edit.
    void writeAtOnce(const QString& column, const QVariant& value);
    // Entering any of these editors (mouse, Tab, shortcut) begins editing.
    void startEditingOnEntry(std::initializer_list<QWidget*> editors);
    // Editors whose typing only Save writes into the record. Before the author moves to another
    // record (or closes the window) while they hold typing that would be lost, the author is
    // asked once: save it, drop it, or stay on the record.
    void askBeforeLosing(std::initializer_list<QWidget*> editors);
    // Whether those editors hold typing that moving on would lose.
    bool hasUnsavedTyping() const;
    // Asks about such typing: Save stores it, Discard puts the editors back to the record as
    // stored; false when the author chose to stay (or the save failed).
    bool settleUnsavedTyping();

    // Writes the editors into the record and posts it.
    bool save();
    // Appends a new record and empties the editors for it; false when refused or failed.
    bool createNew();
    // Asks, then deletes the current record; the editors then show the record that became current.
    void remove();
    void copy();

    // Start-up (or the page built later) shows the first record.
    void showFirstRows();
    // The page became the showing page.
    void pageShown();
    // F4 saves only an existing record being edited, and only while "Save changes" is on.
    void pressF4();

private:
    void follow();
    void show();
    void show(RecordIdentity record);
    void choose(int row);
    void navigate(RecordNavigator::Move move);
    bool hasSavedBook() const;

    Page& page_;
    PageContext& context_;
    store::TableView& view_;
    RecordEditors& editors_;
    RecordPageRules rules_;
    QWidget* editor_;
    // The column that names a record in the list (and to a screen reader in the delete question).
    QString listColumn_;
    RecordList* list_ = nullptr;
    RecordToolBar* toolBar_;
    RecordIdentity shown_;
    Filling filling_;
    UnsavedTyping unsaved_;
};

} // namespace inkhaven::ui
