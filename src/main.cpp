/*
 * Program entry point: hands the arguments to runInkhaven and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) { return inkhaven::app::runInkhaven(argc, argv); }
