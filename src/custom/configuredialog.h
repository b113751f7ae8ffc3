#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ConfigureDialog;
}

namespace inkhaven::store {
class TableView;
class Workspace;
} // namespace inkhaven::store

namespace inkhaven::ui {
class Appearance;
class Prompter;
class TableGrid;
class ViewNavigation;
} // namespace inkhaven::ui

namespace inkhaven::custom {

class TreeTextBox;
class WindowLook;

// The "Configure" dialog: the appearance of the main window, the pick-list items, the idea
// categories, and two maintenance tabs revealed on demand, a browser over the main views and
// the current book's stored trees. Its grids work on the main window's own views, so a row
// chosen here is the main window's current row too. Modeless; made when first opened, and kept.
class ConfigureDialog : public QDialog {
    Q_OBJECT
public:
    ConfigureDialog(WindowLook& look, store::Workspace& workspace, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~ConfigureDialog() override;

    // "Update": the main window's drop-downs are filled again from the stored list items.
    void Button12Click();
    // The "View Tables" drop-down: the browser shows the chosen view.
    void cbChange(int index);
    bool maintenanceTabsShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpAppearanceTab();
    void attachGrids();
    void showMaintenanceTabs();
    store::TableView* browsedView(int index) const;

    std::unique_ptr<Ui::ConfigureDialog> ui_;
    store::Workspace& workspace_;
    ui::Prompter& prompter_;
    WindowLook& look_;
    ui::TableGrid* listItems_;
    ui::TableGrid* tables_;
    ui::TableGrid* categories_;
    ui::ViewNavigation* treesNavigation_;
    TreeTextBox* plotTree_ = nullptr;
    TreeTextBox* sectionTree_ = nullptr;
    bool gridsAttached_ = false;
};

} // namespace inkhaven::custom
