#pragma once

#include "plot/plotrecords.h"
#include "ui/page.h"

#include <QPersistentModelIndex>

#include <memory>

class QMenu;

namespace inkhaven::ui {
class RecordToolBar;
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
class PlotPage : public ui::Page {
    Q_OBJECT
public:
    enum class Mode { None, AddPlot, AddSubPlot, Edit };

    explicit PlotPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~PlotPage() override;

    QString caption() const override { return QStringLiteral("Plot"); }
    void pageShown() override { TabSheet10Show(); }
    // F4 saves only while "Save changes [F4]" is on.
    void pressF4() override;

    // Records.
    void addplotbut();
    void addsubplotbut();
    void postplot();
    void deleteplot();
    void plot2txt();
    void TabSheet10Show();
    Mode mode() const { return mode_; }
    bool adding() const { return adding_; }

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
    void setUpTree();
    void setUpEditors();

    // The toolbar's states: browsing a plot, or entering or changing one.
    void setToolbarBrowse();
    void setToolbarEditing();
    void setEditorsEnabled(bool enabled);

    PlotFields editorFields() const;
    void showFields(const PlotFields& fields);
    void clearEditors();
    bool showsSelectedRecord() const;
    void forgetShownRecord();
    void editorEntered(QWidget* editor);
    void codeLeft(QWidget* editor);
    void startAdding(Mode mode);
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
    ui::RecordToolBar* toolBar_ = nullptr;
    QMenu* treeMenu_ = nullptr;

    Mode mode_ = Mode::None;
    bool adding_ = false;
    // The node whose record the editor shows, and that record's key (0: the editor shows none).
    QPersistentModelIndex shownNode_;
    qint64 shownKey_ = 0;
    QPersistentModelIndex dragged_;
};

} // namespace inkhaven::plot
