#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::app {

// The folder that holds the working database, the help file and the scratch file, with a
// trailing separator: --home DIR, else INKHAVEN_HOME, else the executable's folder.
QString resolveProgramFolder(const QString& homeOption, const QString& executableFolder);

} // namespace inkhaven::app
