#pragma once

#include "ui/page.h"

#include <memory>

namespace Ui {
class ChapterScenePage;
}

namespace inkhaven::tree {
class CodeNode;
class CodeTreeModel;
class CodeTreeView;
} // namespace inkhaven::tree

namespace inkhaven::structure {

class CastPanel;
class ChapterTreePanel;
class RecordForm;

// The "Chapter/Scene" page: the tree of the current book's chapters and scenes on the left,
// the chapter or the scene editors on the right, with the scene's cast list. The page only
// coordinates its parts: selecting a node shows its record in the right form, a save places
// or renames the node and stores the tree, a delete goes to the core with the node.
//
// The editors, the current row and the tree node always belong together: each form remembers
// which record (by key) and which node it shows, and every save, delete, link and copy acts on
// exactly that record and node.
class ChapterScenePage : public ui::Page {
    Q_OBJECT
public:
    explicit ChapterScenePage(ui::PageContext& context, QWidget* parent = nullptr);
    ~ChapterScenePage() override;

    QString caption() const override { return QStringLiteral("Chapter/Scene"); }
    void pageShown() override { TabSheet37Show(); }
    void pressF4() override;
    bool hasUnsavedTyping() const override;
    bool settleUnsavedTyping() override;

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
    bool chapterisnew() const;
    bool sectionisnew() const;

    // The tree.
    void treeview2select();
    void loadsectiontreedata();
    // Stores the tree in the current book; false when nothing was stored.
    bool savesectiontreedata();
    void reSort();
    tree::CodeTreeModel& treeModel() const;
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
    // The count buttons beside the chapter's and the scene's word count, pressed while a stored
    // record is shown: its view stands on it. The chapter's node is the tree's selected node,
    // whose scenes a chapter without a linked document sums.
    void chapterWordCountRequested(const inkhaven::tree::CodeNode* chapterNode);
    void sceneWordCountRequested();

private:
    void connectParts();
    void showChapterTab();
    void showSceneTab();
    bool chapterTabShowing() const;
    bool sceneTabShowing() const;
    RecordForm* showingForm() const;
    // A new scene goes under the selected chapter or beside the selected scene.
    bool canAddScene() const;
    void toolbarsBrowse();
    void updateEnabling();
    void resetAfterRebuild();
    void chapterpost();
    void sectionpost();
    // Saves the form's record: writes the editors into its row (a new row for a new record),
    // places or renames its node, sorts the tree and stores it.
    void postRecord(RecordForm& form);
    void deleteWithNode(RecordForm& form);
    void deleteFromMenu();
    void copyFromMenu();
    void refreshBookTitle();
    void showError(const QString& text);

    std::unique_ptr<Ui::ChapterScenePage> ui_;
    ChapterTreePanel* treePanel_ = nullptr;
    RecordForm* chapterForm_ = nullptr;
    RecordForm* sceneForm_ = nullptr;
    CastPanel* castPanel_ = nullptr;
};

} // namespace inkhaven::structure
