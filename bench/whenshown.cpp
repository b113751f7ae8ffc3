/*
 * Runs an action once, when the first top-level window of type Qt::Window receives an expose while
 * it is exposed: an event filter on the whole application watches every event, a flag stops it
 * after the first match, and qApp owns the filter, which stays installed.
 */
#include "whenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace inkhaven::bench {
namespace {

class WhenShown : public QObject {
public:
    WhenShown(std::function<void()> action, QObject* parent) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!done_ && event->type() == QEvent::Expose && window && window->isTopLevel() && window->isExposed() &&
            window->type() == Qt::Window) {
            done_ = true;
            // The zero-delay timer runs the action from the event loop once this expose has been
            // handled, not inside the filter.
            QTimer::singleShot(0, qApp, action_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
    bool done_ = false;
};

} // namespace

void runWhenFirstWindowShown(std::function<void()> action) {
    qApp->installEventFilter(new WhenShown(std::move(action), qApp));
}

} // namespace inkhaven::bench
