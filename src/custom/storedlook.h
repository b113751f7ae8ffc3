#pragma once

#include "custom/appearancesettings.h"

#include <QColor>
#include <QFont>

class QPalette;

namespace inkhaven::custom {

// A stored colour as this desktop shows it: a plain colour as it is, a named colour as the
// palette role that plays its part here. A value that is neither gives an invalid colour
// (the control keeps its own).
QColor colourFromStored(qint32 stored, const QPalette& palette);
QColor colourFromStored(qint32 stored);
qint32 storedFromColour(const QColor& colour);

// The font a description stands for: its face, size in points and styles (its colour is the
// caller's).
QFont fontFromDescription(const FontDescription& description);
// What the author chose in the font dialog, taken into a description; the colour and character
// set are not the dialog's to change.
FontDescription descriptionFromFont(const QFont& font, const FontDescription& previous);

// The settings before any are read: the desktop's font and its own colours.
AppearanceSettings desktopAppearance();

} // namespace inkhaven::custom
