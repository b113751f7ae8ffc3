// Linked into book_pages_app: once the main window is on the screen, every page is shown in
// turn (each painted), then the program ends. Its peak memory is that of a session that has
// visited every page.
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

void visitEveryPage() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* pages = top->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (!pages || !top->isVisible())
            continue;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            pages->currentWidget()->repaint();
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::quit();
}

class VisitPagesWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!done_ && event->type() == QEvent::Expose && window && window->isTopLevel() && window->isExposed() &&
            window->type() == Qt::Window) {
            done_ = true;
            QTimer::singleShot(0, qApp, &visitEveryPage);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

void installVisitPagesWhenShown() { qApp->installEventFilter(new VisitPagesWhenShown(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installVisitPagesWhenShown)
