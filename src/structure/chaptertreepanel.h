#pragma once

#include "structure/chapterorder.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QMenu;

namespace Ui {
class ChapterTreePanel;
}

namespace inkhaven::ui {
struct PageContext;
}

namespace inkhaven::tree {
class CodeNode;
class CodeTree;
class CodeTreeModel;
class CodeTreeView;
} // namespace inkhaven::tree

namespace inkhaven::structure {

// The chapter and scene tree of the current book (the workspace's chapter tree) with its menu,
// the drag list and the tree's stored text: chapters at the top level, scenes below, siblings
// in the chapter order. What a node's record is and what the menu's record commands do is the
// page's: the panel says when a node is chosen and what the menu asks for.
class ChapterTreePanel : public QWidget {
    Q_OBJECT
public:
    explicit ChapterTreePanel(ui::PageContext& context, QWidget* parent = nullptr);
    ~ChapterTreePanel() override;

    tree::CodeTree& tree() const;
    tree::CodeTreeModel& model() const { return *model_; }
    tree::CodeTreeView& view() const;
    bool isEmpty() const;
    // The node the author selected last, or an invalid index; its level (0 for a chapter).
    QModelIndex selectedNode() const;
    tree::CodeNode* nodeFor(const QModelIndex& index) const;
    void selectNode(const QModelIndex& index);
    void clearSelectedNode();
    void setNewChapterEnabled(bool enabled);
    void clearDragList();

    // Rebuilds the tree from the current book's stored text (a damaged text is said).
    void loadsectiontreedata();
    // Says that the stored text could not be read completely and only a part is shown.
    // Stores the tree in the current book; false when nothing was stored (not the current
    // book's tree, the author kept a damaged text, or the book row refused).
    bool savesectiontreedata();
    // For a tree read only in part, asks whether the part shown may replace the stored text.
    bool mayStoreTree();
    // Stores the tree without asking (the text passes through the scratch area).
    bool storeTreeText();

    // Node placement on save: a new chapter after the last one; a new scene under the chapter
    // anchor or beside the scene anchor, its parent expanded.
    QModelIndex placeNewChapterNode(const QString& code);
    QModelIndex placeNewSceneNode(const QModelIndex& anchor, const QString& code);
    // A saved record's code becomes its node's text; a changed text puts its siblings in order.
    void renameNode(const QModelIndex& node, const QString& code);
    void sortAll();
    // "Re-Sort": sorts the whole tree and stores it.
    void reSort();

Q_SIGNALS:
    // A click anywhere in the tree or a key released in it.
    void nodeChosen();
    // The tree was read again or emptied: no node is shown any more.
    void treeReset();
    void newChapterRequested();
    void newSceneRequested();
    void deleteRequested();
    void copyRequested();

private:
    void setUpMenu();
    void fillDragList();
    void startMenuDrag();
    void dropOnTree(const QPoint& viewportPoint);

    std::unique_ptr<Ui::ChapterTreePanel> ui_;
    ui::PageContext& context_;
    tree::CodeTreeModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    ChapterOrder order_;
};

} // namespace inkhaven::structure
