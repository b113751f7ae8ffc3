#pragma once

#include "app/page.h"
#include "app/recordnavigator.h"
#include "cast/recordlist.h"

#include <memory>

namespace Ui {
class SettingPage;
}

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::cast {

class PickListCombo;
class RecordToolBar;

// The Settings page: the current book's locations in a list; "Name" and "Description" are bound
// to the current setting, "Loc Type" is filled by the page and written at once when changed.
class SettingPage : public app::Page {
    Q_OBJECT
public:
    explicit SettingPage(app::PageContext& context, QWidget* parent = nullptr);
    ~SettingPage() override;

    QString caption() const override { return QStringLiteral("Settings"); }
    void showFirstRows() override;
    void pageShown() override { TabSheet30Show(); }
    void pressF4() override;

    // Shows the current setting's "Loc Type" (a pending edit of it is abandoned).
    void settingchange();
    bool settingpostit();
    void createNew();
    void deleteSetting();
    void location2txt();
    void TabSheet30Show();

private:
    void startEditing();
    void setEditorEnabled(bool enabled);
    // "Loc Type" follows the current setting whoever moved it, so that Save never writes one
    // setting's type into another.
    void followCurrentSetting();
    void showLocType();
    void chooseRow(int row);
    void navigate(app::RecordNavigator::Move move);
    bool hasSettings() const;

    store::TableView& view_;
    std::unique_ptr<Ui::SettingPage> ui_;
    RecordList* list_ = nullptr;
    RecordToolBar* toolBar_ = nullptr;
    PickListCombo* locType_ = nullptr;
    RecordIdentity shown_;
    bool busy_ = false;
};

} // namespace inkhaven::cast
