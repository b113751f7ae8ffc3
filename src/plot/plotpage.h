#pragma once

#include "plot/plotrecords.h"
#include "ui/page.h"
#include "ui/recordpagecontroller.h"

#include <QPersistentModelIndex>

#include <memory>

class QMenu;

namespace inkhaven::ui {
class RecordPageController;
}

namespace Ui {
class PlotPage;
}

namespace inkhaven::tree {
class CodeNode;
class CodeTreeModel;
class CodeTreeView;
} // namespace inkhaven::tree

namespace inkhaven::plot {

// The Plot page: the tree of the current book's plots and sub plots on the left ("Plot Tree"),
// the plot editor and its toolbar on the right.
//
// The editor belongs to the node that was selected last: a save of an edit writes into that
// node's record and renames that node, and "Delete" removes the selected node's record, never
// another one. Editing begins only while the editor shows the record of the selected node;
// a new plot is entered with "Create New Plot" or "Create New Sub Plot".
class PlotPage : public ui::Page, private ui::RecordEditors {
    Q_OBJECT
public:
    enum class Mode { None, AddPlot, AddSubPlot, Edit };

    explicit PlotPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~PlotPage() override;

    QString caption() const override { return QStringLiteral("Plot"); }
    void pageShown() override { TabSheet10Show(); }
    // F4 saves only while "Save changes [F4]" is on.
    void pressF4() override;
    bool hasUnsavedTyping() const override { return records_->hasUnsavedTyping(); }
    bool settleUnsavedTyping() override { return records_->settleUnsavedTyping(); }

    // Records.
    void addplotbut();
    void addsubplotbut();
    void postplot();
    void deleteplot();
    void plot2txt();
    void TabSheet10Show();
    Mode mode() const { return mode_; }
    bool adding() const;

    // The tree.
    void loadtreedata();
    // Stores the tree in the current book; false when nothing was stored.
    bool savetreedata();
    // Loads the selected node's plot into the editor.
    void nodeSelected();
    void moveUp();
    void moveDown();
    void expandAll();
    void collapseAll();
    tree::CodeTreeModel& treeModel() const { return *model_; }
    tree::CodeTreeView& treeView() const;
    // A stored tree that could not be read whole: the author is told what is shown.

private:
    // The editors as the record page controller runs them. The shown record is the selected
    // node's (its key; 0 for a node without a record).
    void fillEditors() override;
    bool collectEditors() override;
    void resetEditors(Reset why) override;
    QString recordText() override;
    QWidget* firstEditor() override;

    void setUpTree();
    void setUpRecords();

    PlotFields editorFields() const;
    void showFields(const PlotFields& fields);
    void clearEditors();
    bool showsSelectedRecord() const;
    void editorEntered(QWidget* editor);
    void codeLeft(QWidget* editor);
    bool addPlot();
    bool saveEditedPlot();
    bool deleteSelectedPlot();
    // What a deletion leaves: with no plots, nothing to show or delete.
    void followDeletion();
    // Refuses what cannot be saved with a message; true when refused.
    bool refuseInput(const PlotFields& fields);
    void refuse(const QString& text, QWidget* focus);
    bool mayStoreTree();
    void resetAfterRebuild();
    tree::CodeNode* selectedNode() const;
    // Where a new node goes: the selected node, or the top-most visible one when none is.
    tree::CodeNode* anchorNode() const;

    void showTreeMenu(const QPoint& point);
    void noteDragged();
    void startMenuDrag();
    void dropOnTree(const QPoint& viewportPoint);

    std::unique_ptr<Ui::PlotPage> ui_;
    PlotBook book_;
    tree::CodeTreeModel* model_ = nullptr;
    ui::RecordPageController* records_ = nullptr;
    QMenu* treeMenu_ = nullptr;

    Mode mode_ = Mode::None;
    // "Create New Sub Plot" (not "Create New Plot") began the record being entered.
    bool enteringSubPlot_ = false;
    // The node whose record the editors show.
    QPersistentModelIndex shownNode_;
    // The node the author highlighted last, put back while typing for it is asked about.
    QPersistentModelIndex highlighted_;
    QPersistentModelIndex dragged_;
};

} // namespace inkhaven::plot
