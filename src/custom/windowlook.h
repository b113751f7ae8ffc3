#pragma once

#include "custom/appearancesettings.h"

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::ui {
class Appearance;
class Prompter;
} // namespace inkhaven::ui

namespace inkhaven::custom {

// The main window's stored appearance: read from the config rows once the database is open and
// applied to the window, changed and stored through the "Configure" dialog. Kept apart from the
// dialog, which is made only when the author first opens it.
class WindowLook {
public:
    WindowLook(store::Workspace& workspace, ui::Prompter& prompter, ui::Appearance& appearance);

    // Reads the stored appearance and applies it to the main window. A missing row says
    // "Not found!"; an unreadable value stops the reading with an error, and nothing is applied.
    void loadconfig();
    // Stores the settings in the config rows.
    bool saveconfig();
    // The captions take the Labels font (with its colour), or the labels colour.
    void setlabelfonts();
    void setlabelfontcolor();

    AppearanceSettings& settings() { return settings_; }
    ui::Appearance& appearance() { return appearance_; }

    // The author's choice in the font or colour dialog, taken into a setting; false when the
    // dialog was left without one.
    bool chooseFont(FontDescription& font);
    bool chooseColour(qint32& colour);

private:
    void applyAll();

    store::Workspace& workspace_;
    ui::Prompter& prompter_;
    ui::Appearance& appearance_;
    AppearanceSettings settings_;
};

} // namespace inkhaven::custom
