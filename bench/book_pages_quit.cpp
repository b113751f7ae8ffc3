// Linked into book_pages_app: once the main window is on the screen, every page is shown in
// turn (each painted), then the program ends. Its peak memory is that of a session that has
// visited every page.
#include "whenshown.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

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

void visitPagesWhenShown() { inkhaven::bench::runWhenFirstWindowShown(&visitEveryPage); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(visitPagesWhenShown)
