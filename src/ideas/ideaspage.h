#pragma once

#include "ui/page.h"
#include "ui/recordpagecontroller.h"

#include <functional>
#include <memory>

namespace Ui {
class IdeasPage;
}

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {
class PickListCombo;
}

namespace inkhaven::ideas {

class FormatBar;

// The Ideas page: the idea notebook that all books share. The category box picks which ideas
// the list shows; "Title" is bound to the current idea, the body is shown from its RTF and
// written back when the idea is saved or left. Selecting a book does not touch it.
class IdeasPage : public ui::Page, private ui::RecordEditors {
    Q_OBJECT
public:
    explicit IdeasPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~IdeasPage() override;

    QString caption() const override { return QStringLiteral("Ideas"); }
    void pageShown() override { TabSheet13Show(); }
    void pressF4() override { records_->pressF4(); }

    void TabSheet13Show();
    bool ideaspotit() { return records_->save(); }
    // The category box's text changed: show that category's ideas.
    void showCategory(const QString& category);
    // The sort box's choice: 0 by title ascending, 1 descending, 2 by date, oldest first.
    void sortIdeas(int choice);
    void createCategory();
    void deleteCategory();

private:
    void fillEditors() override;
    bool collectEditors() override;
    void resetEditors(Reset why) override;
    QString recordText() override;
    QWidget* firstEditor() override;

    // Writes the body into the idea it shows when the author changed it; false when the
    // value could not be written (the view's lastError() says why).
    bool writeBody();
    void showBody(const QString& rtf);
    void showCreated(const QDateTime& created);
    void refillCategories();
    // Changes which ideas the view holds or their order, then shows its current idea.
    void reread(const std::function<void(store::TableView&)>& change);

    std::unique_ptr<Ui::IdeasPage> ui_;
    ui::RecordPageController* records_ = nullptr;
    ui::PickListCombo* category_ = nullptr;
    FormatBar* formatBar_ = nullptr;
};

} // namespace inkhaven::ideas
