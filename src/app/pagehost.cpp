#include "app/pagehost.h"

#include "ui/lengthlimit.h"
#include "ui/page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace inkhaven::app {

PageHost::PageHost(const QString& pageName, const QString& caption, Create create, QWidget* parent)
    : QWidget(parent), pageName_(pageName), caption_(caption), create_(std::move(create)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A window made smaller than a page needs (a small screen, large scaling) scrolls the page
    // instead of cutting off its bottom.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    layout->addWidget(scroller_);
    setAccessibleName(caption);
}

PageHost::PageHost(ui::Page* page, QWidget* parent) : PageHost(page->objectName(), page->caption(), {}, parent) {
    place(page);
}

ui::Page* PageHost::page() {
    if (!page_ && create_) {
        // Built once: a second call while the first is still building gets nothing.
        const Create create = std::exchange(create_, {});
        place(create(this));
        Q_EMIT built(page_);
    }
    return page_;
}

void PageHost::place(ui::Page* page) {
    page_ = page;
    scroller_->setWidget(page);
    // The page draws on the tab's own background, as it would without the scroll area.
    page->setAutoFillBackground(false);
    scroller_->viewport()->setAutoFillBackground(false);
    // Every limited line edit of every page cuts at whole characters and says so.
    ui::limitLineLengths(page);
    // A page placed in a tab that shows is shown with it.
    if (isVisible())
        page->show();
}

} // namespace inkhaven::app
