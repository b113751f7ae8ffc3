#pragma once

#include "ui/page.h"
#include "ui/recordpagecontroller.h"

#include <memory>

namespace Ui {
class SettingPage;
}

namespace inkhaven::ui {
class PickListCombo;
}

namespace inkhaven::cast {

// The Settings page: the current book's locations in a list; "Name" and "Description" are bound
// to the current setting, "Loc Type" is filled by the page and written at once when changed.
class SettingPage : public ui::Page, private ui::RecordEditors {
    Q_OBJECT
public:
    explicit SettingPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~SettingPage() override;

    QString caption() const override { return QStringLiteral("Settings"); }
    void showFirstRows() override { records_->showFirstRows(); }
    void pageShown() override { TabSheet30Show(); }
    void pressF4() override { records_->pressF4(); }

    // Shows the current setting's "Loc Type" (a pending edit of it is abandoned).
    void settingchange() { records_->showRecord(); }
    bool settingpostit() { return records_->save(); }
    void location2txt() { records_->copy(); }
    void TabSheet30Show();

private:
    void fillEditors() override;
    bool collectEditors() override;
    void resetEditors(Reset why) override;
    QString recordText() override;
    QWidget* firstEditor() override;
    void deleteSetting();

    std::unique_ptr<Ui::SettingPage> ui_;
    ui::RecordPageController* records_ = nullptr;
    ui::PickListCombo* locType_ = nullptr;
};

} // namespace inkhaven::cast
