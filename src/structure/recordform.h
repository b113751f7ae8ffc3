#pragma once

#include "store/picklist.h"
#include "ui/unsavedtyping.h"

#include <QPersistentModelIndex>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace Ui {
class ChapterForm;
class SceneForm;
} // namespace Ui

namespace inkhaven::ui {
class EntryWatcher;
struct PageContext;
} // namespace inkhaven::ui

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::structure {

class ProjectDates;
class StoryDates;

// The editors of one chapter or one scene with the toolbar under them: what the editors show
// (nothing, a new record, a stored record or a node whose code matches no record), the enter
// rules, the code check, writing the editors into the record, the record text, the file link
// and a delivered word count. The same class serves both kinds; each kind has its own layout.
// Where a record goes in the tree and when it is saved or deleted is the page's to decide.
class RecordForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Chapter, Scene };

    // What the editors show, so that every save, delete, link and copy acts on exactly that
    // record and node, never on whatever row the view happens to stand on.
    struct Shown {
        enum Kind { None, New, Record, NodeOnly };
        Kind kind = None;
        qint64 key = 0;             // Record: the row's key
        QPersistentModelIndex node; // Record, NodeOnly: its node; New scene: the node it goes beside or under
        bool hasNode() const { return (kind == Record || kind == NodeOnly) && node.isValid(); }
        bool editable() const { return kind == New || kind == Record; }
    };

    // The toolbar, bound once by the controls' names (a scene's has no "Create New Chapter").
    struct Toolbar {
        QAction* createChapter = nullptr;
        QAction* createScene = nullptr;
        QAction* remove = nullptr;
        QAction* save = nullptr;
        QAction* copy = nullptr;
        QAction* link = nullptr;
        QAction* unlink = nullptr;
        QLabel* linkLabel = nullptr;
    };

    RecordForm(Kind kind, ui::PageContext& context, QWidget* parent = nullptr);
    ~RecordForm() override;

    Kind kind() const { return kind_; }
    // The view whose current row is the shown record: chapterx or sectionall.
    store::TableView& view() const;
    const Shown& shown() const { return shown_; }
    bool isNew() const { return shown_.kind == Shown::New; }
    bool showsRecord() const { return shown_.kind == Shown::Record; }
    const Toolbar& toolbar() const { return toolbar_; }
    // The inner tabs ("Data" and "Project", or "Data" and "char Include") and the sheets.
    QTabWidget* tabs() const { return c_.tabs; }
    QWidget* dataSheet() const { return c_.dataSheet; }
    // The scene's "char Include" sheet; none for a chapter.
    QWidget* castSheet() const { return c_.castSheet; }

    // Showing.
    // The view's current row, found for node.
    void showRecord(const QModelIndex& node);
    // A node whose code matches no row: the editors are emptied and greyed.
    void showNodeOnly(const QModelIndex& node);
    void showNothing();
    void clearEditors();
    void setBookTitle(const QString& title);
    void setLinkLabelToNoLink();
    void setCastTabVisible(bool visible);
    void focusCode();

    // Creating: a new record begins (placeholders, dates reset, the view's edit dropped); the
    // new scene goes beside or under anchor. False when the codes in use could not be read.
    bool startNew(const QModelIndex& anchor = {});
    // Abandons a new record that was being entered.
    void abandonNew();
    // The editors hold typing of a new or stored record that only a save would keep.
    bool hasUnsavedTyping() const;
    // The editors show the record as stored again.
    void dropTyping() { unsaved_.restore(); }

    // Toolbar states, and the editors greyed unless they show something to edit.
    void toolbarBrowse(bool canAddScene);
    void toolbarEdit();
    void updateEnabling();
    // The author begins changing the record: toolbar to editing and the record into edit mode.
    // False when the view refused to go into editing (it said why).
    bool beginEditing();

    // Saving.
    QString code() const;
    // An empty code or the placeholder: the refusal is said, the code editor emptied and focused.
    bool refuseMissingCode();
    // A code or text that cannot be stored, or a code another record of the book has.
    bool refuseInput();
    // Moves the view to the shown record's row; false when that row is gone.
    bool locateShown();
    void requestWordCount();
    // Writes the editors into the view's row, which is being edited or inserted.
    [[nodiscard]] bool write(qint64 bookKey);
    // The record just posted is shown, with its node.
    void noteSaved(const QModelIndex& node);

    void copyRecordText();
    void linkFile();
    void unlinkFile();
    // A count found elsewhere goes into the count box as if typed: the record goes into editing
    // and is stored by its next save. False when the view refused to go into editing.
    bool applyWordCount(qint64 count);

Q_SIGNALS:
    void createChapterRequested();
    void createSceneRequested();
    void deleteRequested();
    void saveRequested();
    // The count button, pressed while a stored record is shown: its view stands on it.
    void wordCountRequested();

private:
    // One text editor and the column it holds; drop-downs may refill their list on entry.
    struct Field {
        QWidget* editor;
        QString column;
        QString caption; // names the editor in a refusal of a too long text; empty: no check
        QString placeholder;
        std::function<QStringList()> refill;
    };
    // Every control the code works with, bound once from the kind's layout.
    struct Controls {
        QTabWidget* tabs = nullptr;
        QWidget* dataSheet = nullptr;
        QWidget* castSheet = nullptr;
        QLineEdit* code = nullptr;
        QLineEdit* title = nullptr;
        QLabel* bookTitle = nullptr;
        StoryDates* events = nullptr;
        ProjectDates* project = nullptr;
        QSpinBox* wordCount = nullptr;
        QToolButton* countButton = nullptr;
        std::vector<Field> fields;
        // Filled from the workspace's pick lists.
        std::vector<std::pair<QComboBox*, store::PickList>> pickListCombos;
    };

    void bindChapter();
    void bindScene();
    void alignCaptions();
    void setUpToolbar();
    void setUpEntries();
    void watchTyping();
    void editorEntered(QWidget* editor);
    void checkCodeOnLeave();
    void onPickListChanged(store::PickList list, const QStringList& items);
    void refuse(const QString& text);
    store::TableView& codeCheckView() const;
    const Field* fieldFor(const QString& column) const;
    QString fieldText(const QString& column) const;

    Kind kind_;
    ui::PageContext& context_;
    std::unique_ptr<Ui::ChapterForm> chapterUi_;
    std::unique_ptr<Ui::SceneForm> sceneUi_;
    Controls c_;
    Toolbar toolbar_;
    ui::EntryWatcher* entries_ = nullptr;
    ui::UnsavedTyping unsaved_;
    Shown shown_;
};

} // namespace inkhaven::structure
