// Inkhaven itself (its own main), ending once its main window is shown: book_startup_app --home DIR
#include "app/application.h"

int main(int argc, char** argv) { return inkhaven::app::runInkhaven(argc, argv); }
