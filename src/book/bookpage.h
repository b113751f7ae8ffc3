#pragma once

#include "ui/filling.h"
#include "ui/page.h"
#include "ui/recordnavigator.h"
#include "ui/unsavedtyping.h"

#include <memory>

namespace Ui {
class BookPage;
}

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {
class PickListCombo;
class RecordList;
class RecordToolBar;
} // namespace inkhaven::ui

namespace inkhaven::book {

class ProjectPanel;

// The Book page: the book list, the book editor with its "Data" and "Project" sub-pages, the
// record navigator and the toolbar. The current book of the whole program is the current row
// of the book view; selecting a book here shows it and tells the other pages.
class BookPage : public ui::Page {
    Q_OBJECT
public:
    explicit BookPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~BookPage() override;

    QString caption() const override { return QStringLiteral("Book"); }
    void showFirstRows() override;
    void pageShown() override;
    void pressF4() override;
    // The editors only Save writes (type, genre, the dates, the project panel) hold typing.
    bool hasUnsavedTyping() const override;
    bool settleUnsavedTyping() override;

    // Selects the current book (Workspace::selectBook), which drops an unsaved edit of it; the
    // page shows it with the about panel sent back.
    void bookchange();
    // Writes the editors into the current book and posts it; false when refused or failed (said).
    bool bookpostit();
    void createNew();
    void deleteBook();
    // Puts the book's record text on the clipboard.
    void book2txt();
    void linkFile();
    void removeLink();

    // A word count delivered for the book: the book is put into editing and "Current" shows it
    // (stored by the next save).
    void applyWordCount(qint64 words);

Q_SIGNALS:
    // The count button beside "Current": whoever counts delivers through applyWordCount.
    void wordCountRequested();

private:
    void showSelectedBook();
    void followBookToolbar();
    void selectRow(int row);
    void move(ui::RecordNavigator::Move move);
    void enterEditor(QWidget* editor);
    void watchEditors();
    // Another book is about to become current: typing that it would drop, here or on another
    // page, is settled first. False when the author stays.
    bool mayLeaveBook();
    void followFailedChange();
    void sendAboutPanelBack();
    // The toolbar with only "Create New" on, and the list off.
    void toolbarNoBook();

    store::TableView& book();

    std::unique_ptr<Ui::BookPage> ui_;
    ProjectPanel* project_;
    ui::RecordList* list_;
    ui::RecordToolBar* toolBar_;
    ui::PickListCombo* type_;
    ui::PickListCombo* genre_;
    // The page itself changes editors or the row: those changes are not the author's.
    ui::Filling filling_;
    // Typing in the editors that Save alone writes into the row.
    ui::UnsavedTyping unsaved_;
    // The selection under way is the author's on this page: the about panel goes to the back.
    bool sendAboutPanelBackOnShow_ = false;
};

} // namespace inkhaven::book
