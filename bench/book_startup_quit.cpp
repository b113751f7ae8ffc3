// Linked into the two start-up programs: once the main window is on the screen, the program
// ends, so that a whole process measures start-up to the shown window.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

class QuitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!done_ && event->type() == QEvent::Expose && window && window->isTopLevel() && window->isExposed() &&
            window->type() == Qt::Window) {
            done_ = true;
            // Quit after the expose has been delivered and painted.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

void installQuitWhenShown() { qApp->installEventFilter(new QuitWhenShown(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitWhenShown)
