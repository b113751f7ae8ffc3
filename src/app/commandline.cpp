/*
 * Turns the raw argument list into a CommandLine and then runs it. parseCommandLine decides the
 * action, the program folder given by --home, and the subcommand's own arguments.
 * runConsoleCommand writes to stdout and stderr and answers an exit code: 64 for a wrong command
 * line, 1 for a failed command. It answers nothing for the window, which the caller opens. The
 * help and error outputs both print usageText.
 */
#include "app/commandline.h"

#include "stats/bookcommands.h"
#include "store/initialdatabase.h"
#include "wordcount/wordcountcommand.h"

#include <QTextStream>

#include <cstdio>

namespace inkhaven::app {

QString usageText() {
    return QStringLiteral("Usage: inkhaven [--home DIR] [COMMAND]\n"
                          "\n"
                          "Without a command, starts the Inkhaven window on the working database\n"
                          "inkhavendata.mdb in the program folder.\n"
                          "\n"
                          "Commands:\n"
                          "  init PATH          make a new, empty working database at PATH (never overwrites)\n"
                          "  wordcount FILE     print the number of words in a .txt or .doc file\n"
                          "  report [--book N]  print the report of the Nth book of the book list (default 1)\n"
                          "  stats [--book N]   print the Nth book's schedule, character and plot tables\n"
                          "\n"
                          "Options:\n"
                          "  --home DIR         use DIR as the program folder (also: INKHAVEN_HOME)\n"
                          "  -h, --help         show this text\n"
                          "  -v, --version      show the version\n");
}

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QStringList rest;
    // Index 0 is the program's own name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Once the first plain word (the command) is found, every later word goes to the command
        // unread, options too. For example, "inkhaven report --book 2" leaves action Report with
        // arguments ["--book", "2"].
        if (!rest.isEmpty()) {
            rest << a;
        } else if (a == QLatin1String("--home")) {
            if (i + 1 >= arguments.size()) {
                result.action = CommandLine::Action::Error;
                result.error = QStringLiteral("--home needs a folder");
                return result;
            }
            result.home = arguments[++i];
        } else if (a.startsWith(QLatin1String("--home="))) {
            // "--home=" is 7 characters, so "--home=/data" gives "/data"; "--home=" alone gives an
            // empty folder.
            result.home = a.mid(7);
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // Help and version return at once, so any words after them are never looked at, not
            // even a wrong command.
            result.action = CommandLine::Action::Help;
            return result;
        } else if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            result.action = CommandLine::Action::Version;
            return result;
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Options of the toolkit itself (-platform, -style, ...) are left to it.
            if (a == QLatin1String("-platform") || a == QLatin1String("-style") || a == QLatin1String("-display"))
                ++i;
        } else {
            rest << a;
        }
    }
    // With no command word the action stays Window; --home may still have been set.
    if (rest.isEmpty())
        return result;
    const QString command = rest.takeFirst();
    result.arguments = rest;
    if (command == QLatin1String("init"))
        result.action = CommandLine::Action::Init;
    else if (command == QLatin1String("wordcount"))
        result.action = CommandLine::Action::WordCount;
    else if (command == QLatin1String("report"))
        result.action = CommandLine::Action::Report;
    else if (command == QLatin1String("stats"))
        result.action = CommandLine::Action::Stats;
    else {
        // The unknown word is kept in the message, which runConsoleCommand prints before the usage
        // text.
        result.action = CommandLine::Action::Error;
        result.error = QStringLiteral("unknown command: %1").arg(command);
    }
    return result;
}

std::optional<int> runConsoleCommand(const CommandLine& command, const QString& programFolder) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.action) {
    case CommandLine::Action::Window:
        // Nothing to run here: the caller opens the window.
        return std::nullopt;
    case CommandLine::Action::Help:
        out << usageText();
        return 0;
    case CommandLine::Action::Version:
        out << "Inkhaven (BETA version 1.0)\n";
        return 0;
    case CommandLine::Action::Error:
        err << "inkhaven: " << command.error << "\n" << usageText();
        return 64;
    case CommandLine::Action::Init: {
        // Exactly one PATH; none or several is a usage error, code 64.
        if (command.arguments.size() != 1) {
            err << "usage: inkhaven init PATH\n";
            return 64;
        }
        const QString error = store::createWorkingDatabase(command.arguments.first());
        if (!error.isEmpty()) {
            err << "inkhaven init: " << error << "\n";
            return 1;
        }
        out << "Created " << command.arguments.first() << "\n";
        return 0;
    }
    case CommandLine::Action::WordCount:
        return wordcount::wordcountCommand(command.arguments, programFolder, out, err);
    case CommandLine::Action::Report:
        return stats::reportCommand(command.arguments, programFolder, out, err);
    case CommandLine::Action::Stats:
        return stats::statsCommand(command.arguments, programFolder, out, err);
    }
    // Reached only by an action value outside the enum, since every enumerator returns above.
    return 1;
}

} // namespace inkhaven::app
