#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace inkhaven::ui {
class Page;
}

namespace inkhaven::app {

// A tab of the main window that builds its page the first time the page is needed: shown,
// asked for, or wanted early by a watch of its own. Until then the tab costs an empty widget.
class PageHost : public QWidget {
    Q_OBJECT
public:
    using Create = std::function<ui::Page*(QWidget* parent)>;

    PageHost(const QString& pageName, const QString& caption, Create create, QWidget* parent = nullptr);
    // A tab around a page that is built already.
    PageHost(ui::Page* page, QWidget* parent = nullptr);

    // The page's object name and tab caption, known before it is built.
    QString pageName() const { return pageName_; }
    QString caption() const { return caption_; }
    bool isBuilt() const { return page_ != nullptr; }
    // The page, built now if it was not yet.
    ui::Page* page();

Q_SIGNALS:
    // The page was just built; whatever happened before it existed is still to be applied.
    void built(inkhaven::ui::Page* page);

private:
    void place(ui::Page* page);

    QString pageName_;
    QString caption_;
    Create create_;
    QPointer<ui::Page> page_;
    QScrollArea* scroller_ = nullptr;
};

} // namespace inkhaven::app
