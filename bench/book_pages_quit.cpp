// Linked into book_pages_app: once the main window is on the screen, every page is shown in
// turn (each painted, and each of its own tabs, the three charts of the Statistics page among them),
// then the program ends. Its peak memory is that of a session that has
// visited every page.
#include "whenshown.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

namespace {

// Shows and paints each tab of each tab control inside page.
void visitInnerTabs(QWidget* page) {
    for (auto* tabs : page->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            tabs->currentWidget()->repaint();
            QCoreApplication::processEvents();
        }
    }
}

void visitEveryPage() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* pages = top->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (!pages || !top->isVisible())
            continue;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            pages->currentWidget()->repaint();
            QCoreApplication::processEvents();
            visitInnerTabs(pages->currentWidget());
        }
    }
    QCoreApplication::quit();
}

void visitPagesWhenShown() { inkhaven::bench::runWhenFirstWindowShown(&visitEveryPage); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(visitPagesWhenShown)
