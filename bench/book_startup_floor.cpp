// The floor for start-up: a minimal Qt window of the main window's size, ending once shown.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(648, 520);
    window.show();
    return application.exec();
}
