#pragma once

#include "store/picklist.h"
#include "structure/chapterorder.h"
#include "ui/page.h"

#include <QDate>
#include <QPersistentModelIndex>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QDateEdit;
class QSpinBox;
class QTimeEdit;

namespace Ui {
class ChapterScenePage;
}

namespace inkhaven::store {
class TableView;
class TableViewModel;
} // namespace inkhaven::store

namespace inkhaven::tree {
class CodeNode;
class CodeTree;
class CodeTreeModel;
class CodeTreeView;
} // namespace inkhaven::tree

namespace inkhaven::ui {
class EntryWatcher;
}

namespace inkhaven::structure {

// The "Chapter/Scene" page: the tree of the current book's chapters and scenes on the left,
// the chapter or scene editor on the right, the scene's cast list and the dates.
//
// The editors, the current row and the tree node always belong together: the page remembers
// which record (by key) and which node the editors show, and every save, delete, link and copy
// acts on exactly that record and node, never on whatever row a view happens to stand on.
class ChapterScenePage : public ui::Page {
    Q_OBJECT
public:
    explicit ChapterScenePage(ui::PageContext& context, QWidget* parent = nullptr);
    ~ChapterScenePage() override;

    QString caption() const override { return QStringLiteral("Chapter/Scene"); }
    void pageShown() override { TabSheet37Show(); }
    void pressF4() override;

    // Records.
    void addchapter();
    void addsection();
    void chapterpostit();
    void scenepostit();
    void delchapter();
    void delsection();
    void chapter2txt();
    void section2txt();
    void TabSheet37Show();
    bool chapterisnew() const { return chapter_.kind == Shown::New; }
    bool sectionisnew() const { return scene_.kind == Shown::New; }

    // The tree.
    void treeview2select();
    void loadsectiontreedata();
    // Tells the author that the stored tree could not be read completely (the page says it
    // when the workspace reads the tree; a page built just then is told by its window).
    void sayDamagedTree(const QString& error);
    // Stores the tree in the current book; false when nothing was stored.
    bool savesectiontreedata();
    void reSort();
    tree::CodeTreeModel& treeModel() const { return *model_; }
    tree::CodeTreeView& treeView() const;

    // The scene's cast list.
    void TabSheet15Show();
    void addCastMember();
    void deleteCastMember();

    // Word counts found elsewhere are put into the count box as if typed: the record goes into
    // editing and is stored by its next save.
    void applyChapterWordCount(qint64 count);
    void applySceneWordCount(qint64 count);

Q_SIGNALS:
    // The count buttons beside the chapter's and the scene's word count.
    void chapterWordCountRequested();
    void sceneWordCountRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the chapter or the scene editors show.
    struct Shown {
        enum Kind { None, New, Record, NodeOnly };
        Kind kind = None;
        qint64 key = 0;             // Record: the row's key
        QPersistentModelIndex node; // Record, NodeOnly: its node; New scene: the node it goes beside or under
        bool hasNode() const { return (kind == Record || kind == NodeOnly) && node.isValid(); }
        bool editable() const { return kind == New || kind == Record; }
    };

    // Construction.
    void setUpEditors();
    void setUpToolbars();
    void setUpTree();
    void setUpCast();
    void attachCastGrid();
    void setUpDates();
    void setUpEntries();

    // Tabs and toolbars.
    void showChapterTab();
    void showSceneTab();
    bool chapterTabShowing() const;
    bool sceneTabShowing() const;
    void setCastTabVisible(bool visible);
    bool canAddScene() const;
    void setChapterToolbarBrowse();
    void setChapterToolbarEdit();
    void setSceneToolbarBrowse();
    void setSceneToolbarEdit();
    void updateEditorEnabling();

    // Showing and clearing.
    void showChapter(const QModelIndex& node);
    void showScene(const QModelIndex& node);
    void clearChapterEditors();
    void clearSceneEditors();
    void resetAfterRebuild();

    // Editing.
    void chapterEditorEntered(QWidget* editor);
    void sceneEditorEntered(QWidget* editor);
    void beginChapterEdit();
    void beginSceneEdit();
    void checkChapterCodeOnLeave();
    void checkSceneCodeOnLeave();
    void chapterpost();
    void sectionpost();
    bool refuseChapterInput();
    bool refuseSceneInput();
    // Moves the view to the row of the shown record; false when that row is gone.
    bool locateShown(store::TableView& view, const Shown& shown);
    void refuse(const QString& text);
    void showError(const QString& text);

    // Deleting.
    // Deletes the shown chapter or scene with its node, the scenes below that node and their
    // cast rows, and stores the tree: all of it or nothing.
    void deleteWithNode(const QModelIndex& node, bool chapter);
    bool deletechildsectionlist(const tree::CodeNode* node);
    bool deleteSceneRow(int row);
    bool deleteCastRowsOfCurrentScene();
    void restoreAfterFailedDelete();

    // Links.
    void linkChapterFile();
    void unlinkChapterFile();
    void linkSceneFile();
    void unlinkSceneFile();

    // The tree.
    tree::CodeTree& chapterTree();
    void renameNode(const QModelIndex& node, const QString& code);
    bool mayStoreTree();
    bool storeTreeText();
    QModelIndex placeNewChapterNode(const QString& code);
    QModelIndex placeNewSceneNode(const QModelIndex& anchor, const QString& code);
    void showTreeMenu(const QPoint& point);
    void fillDragList();
    void startMenuDrag();
    void dropOnTree(const QPoint& viewportPoint);
    void deleteFromMenu();
    void copyFromMenu();

    // The cast list.
    void updateCastDeleteButton();
    void deleteCastMemberFromGrid();
    void refreshBookCast();
    void followCastRow();

    // Dates.
    void loadChapterDates();
    void loadSceneDates();
    void resetChapterDates();
    void resetSceneDates();
    QDateTime chapterEventStart() const;
    QDateTime chapterEventEnd() const;
    QDateTime chapterProjectStart() const;
    QDateTime chapterProjectEnd() const;
    QDateTime sceneEventStart() const;
    QDateTime sceneEventEnd() const;
    void chapterStartDateChanged();
    void chapterProjectStartChanged();
    void chapterProjectEndChanged();
    void setChapterEventEnd();
    void setChapterProjectEnd();
    void setSceneEventEnd();
    void getLastProjectEnd();

    // Drop-downs.
    void setComboItems(QComboBox* combo, const QStringList& items);
    std::vector<std::pair<QComboBox*, store::PickList>> pickListCombos() const;
    void onPickListChanged(store::PickList list, const QStringList& items);
    void refreshBookTitle();

    std::unique_ptr<Ui::ChapterScenePage> ui_;
    tree::CodeTreeModel* model_ = nullptr;
    ChapterOrder order_;
    store::TableViewModel* castModel_ = nullptr;
    ui::EntryWatcher* chapterEntries_ = nullptr;
    ui::EntryWatcher* sceneEntries_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QAction* newChapterAction_ = nullptr;

    Shown chapter_;
    Shown scene_;
    QDate visitedend_;
    QDate lastvisitedend_;
    bool followingCast_ = false;
};

} // namespace inkhaven::structure
