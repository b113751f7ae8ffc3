#pragma once

#include <QWidget>

#include <functional>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::ui {

class Prompter;
class ScratchArea;

// What every page is given: the shared workspace (with the current book and its selection),
// the prompter, and the Report page's text area that doubles as the window's scratch area.
struct PageContext {
    store::Workspace& workspace;
    Prompter& prompter;
    ScratchArea& scratch;
};

// A page of the main window's page control.
class Page : public QWidget {
    Q_OBJECT
public:
    Page(PageContext& context, QWidget* parent = nullptr) : QWidget(parent), context_(context) {}

    // The tab caption.
    virtual QString caption() const = 0;
    // Start-up (a reopened database, or the page built after start-up) shows the first rows
    // through this.
    virtual void showFirstRows() {}
    // The page became the showing page.
    virtual void pageShown() {}
    // What F4 does while this page is showing; it checks its own record state.
    virtual void pressF4() {}
    // Typing that leaving the page, another book or the window's close would lose, and settling
    // it before: the author saves it, drops it, or stays (false: nothing moves or closes).
    virtual bool hasUnsavedTyping() const { return false; }
    virtual bool settleUnsavedTyping() { return true; }

    // The page is the one its window shows, whether or not the window itself is on the screen.
    // A page that is not showing need not follow every change; it catches up when shown.
    bool isShowing() const { return isVisibleTo(window()); }

protected:
    PageContext& context() { return context_; }

private:
    PageContext& context_;
};

} // namespace inkhaven::ui
