#pragma once

#include "custom/appearancesettings.h"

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

// The "Configure" dialog: the appearance of the main window, the pick-list items, the idea
// categories, and two maintenance tabs revealed on demand, a browser over the main views and
// the current book's stored trees. Its grids work on the main window's own views, so a row
// chosen here is the main window's current row too. Modeless; made once and kept.
class ConfigureDialog : public QDialog {
    Q_OBJECT
public:
    ConfigureDialog(store::Workspace& workspace, ui::Prompter& prompter, ui::Appearance& appearance,
                    QWidget* parent = nullptr);
    ~ConfigureDialog() override;

    // Reads the stored appearance and applies it to the main window; once, after the database
    // is open. A missing row says "Not found!"; an unreadable value stops the reading with an
    // error, and nothing is applied.
    void loadconfig();
    // Stores the settings in the config rows.
    bool saveconfig();
    // The captions take the Labels font (with its colour), or the labels colour.
    void setlabelfonts();
    void setlabelfontcolor();
    const AppearanceSettings& settings() const { return settings_; }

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
    void applyAll();
    void showMaintenanceTabs();
    store::TableView* browsedView(int index) const;
    // The font and colour choices of the "Change Font/color" tab; each applies at once.
    bool chooseFont(FontDescription& font);
    bool chooseColour(qint32& colour);

    std::unique_ptr<Ui::ConfigureDialog> ui_;
    store::Workspace& workspace_;
    ui::Prompter& prompter_;
    ui::Appearance& appearance_;
    AppearanceSettings settings_;
    ui::TableGrid* listItems_;
    ui::TableGrid* tables_;
    ui::TableGrid* categories_;
    ui::ViewNavigation* treesNavigation_;
    TreeTextBox* plotTree_ = nullptr;
    TreeTextBox* sectionTree_ = nullptr;
    bool gridsAttached_ = false;
};

} // namespace inkhaven::custom
