/*
 * Holds the main window's appearance settings and moves them between the config rows, the font and
 * colour dialogs and the ui::Appearance object. The settings start as the desktop defaults;
 * loadconfig overwrites them from storage, and applyAll then pushes every one to the window. The
 * Configure dialog changes single settings through chooseFont and chooseColour and applies each
 * one itself, and saveconfig writes the whole set back.
 */
#include "custom/windowlook.h"

#include "custom/storedlook.h"
#include "store/workspace.h"
#include "ui/appearance.h"
#include "ui/notices.h"
#include "ui/prompter.h"

namespace inkhaven::custom {

WindowLook::WindowLook(store::Workspace& workspace, ui::Prompter& prompter, ui::Appearance& appearance)
    : workspace_(workspace), prompter_(prompter), appearance_(appearance), settings_(desktopAppearance()) {}

bool WindowLook::chooseFont(FontDescription& font) {
    // The dialog opens on the current setting; descriptionFromFont keeps the description's colour
    // and character set.
    const std::optional<QFont> chosen = prompter_.font(fontFromDescription(font));
    if (!chosen)
        return false;
    font = descriptionFromFont(*chosen, font);
    return true;
}

bool WindowLook::chooseColour(qint32& colour) {
    const std::optional<QColor> chosen = prompter_.colour(colourFromStored(colour));
    // An invalid colour counts as no choice, so the setting is left as it was.
    if (!chosen || !chosen->isValid())
        return false;
    // Stored as a plain RGB value, so a named system colour held before is replaced by the colour
    // it showed as.
    colour = storedFromColour(*chosen);
    return true;
}

void WindowLook::loadconfig() {
    const ConfigOutcome outcome = custom::loadconfig(workspace_.config(), settings_);
    // One "Not found!" notice for each missing row, shown before any error.
    for (qsizetype i = 0; i < outcome.missingRows.size(); ++i)
        ui::showNotFound(prompter_);
    // On an error applyAll is skipped, so the window keeps its current look.
    if (!outcome.error.isEmpty()) {
        ui::showError(prompter_, outcome.error);
        return;
    }
    applyAll();
}

void WindowLook::applyAll() {
    appearance_.setSelectorsFont(fontFromDescription(settings_.selectorsFont),
                                 colourFromStored(settings_.selectorsFont.colour));
    appearance_.setSelectionColour(colourFromStored(settings_.selectorColour));
    appearance_.setGridColour(colourFromStored(settings_.gridColour));
    // The labels go through the same two calls the dialog uses, font first and then colour.
    setlabelfonts();
    setlabelfontcolor();
    // The window's text takes the Edits colour, not the colour inside the Edits font.
    appearance_.setEditsFont(fontFromDescription(settings_.editsFont));
    appearance_.setEditsColour(colourFromStored(settings_.editsColour));
}

bool WindowLook::saveconfig() {
    const ConfigOutcome outcome = custom::saveconfig(workspace_.database(), workspace_.config(), settings_);
    for (qsizetype i = 0; i < outcome.missingRows.size(); ++i)
        ui::showNotFound(prompter_);
    if (outcome.error.isEmpty())
        return true;
    // When the view has already shown the error, it is not reported a second time.
    if (!outcome.saidByView)
        workspace_.reportFailure(outcome.error);
    return false;
}

void WindowLook::setlabelfonts() {
    appearance_.setLabelsFont(fontFromDescription(settings_.labelsFont), colourFromStored(settings_.labelsFont.colour));
}

void WindowLook::setlabelfontcolor() { appearance_.setLabelsColour(colourFromStored(settings_.labelsColour)); }

} // namespace inkhaven::custom
