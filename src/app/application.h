#pragma once

namespace inkhaven::app {

// Runs the program for the command line: a subcommand, or the window.
int runInkhaven(int argc, char** argv);

} // namespace inkhaven::app
