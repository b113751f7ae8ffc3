#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace inkhaven::app {

// What the command line asks for.
struct CommandLine {
    enum class Action { Window, Help, Version, Init, WordCount, Report, Stats, Error };
    Action action = Action::Window;
    QString home;          // --home DIR
    QStringList arguments; // the subcommand's own arguments
    QString error;
};

CommandLine parseCommandLine(const QStringList& arguments);
QString usageText();

// Runs a subcommand that needs no window; answers the exit code, or nothing for the window.
std::optional<int> runConsoleCommand(const CommandLine& command, const QString& programFolder);

} // namespace inkhaven::app
