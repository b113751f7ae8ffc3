#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CastPanel;
}

namespace inkhaven::ui {
struct PageContext;
}

namespace inkhaven::store {
class TableViewModel;
}

namespace inkhaven::structure {

class RecordForm;

// The scene's cast list on its "char Include" tab: the characters present in the scene shown
// by the scene form, a drop-down of the book's characters to add one, and deleting one (with
// its button or Ctrl+Del in the list).
class CastPanel : public QWidget {
    Q_OBJECT
public:
    CastPanel(ui::PageContext& context, RecordForm& scene, QWidget* parent = nullptr);
    ~CastPanel() override;

    // The "char Include" tab became current: the drop-down lists the book's characters anew.
    void TabSheet15Show();
    // The list reads its rows when first shown: reading the cast would read every scene of the
    // book before the window appears.
    void attachGrid();
    void addCastMember();
    void deleteCastMember();
    void updateDeleteButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteFromGrid();
    void followCastRow();
    void castChanged();

    std::unique_ptr<Ui::CastPanel> ui_;
    ui::PageContext& context_;
    RecordForm& scene_;
    store::TableViewModel* model_ = nullptr;
    bool followingCast_ = false;
};

} // namespace inkhaven::structure
