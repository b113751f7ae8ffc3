#pragma once

#include "ui/page.h"
#include "ui/recordpagecontroller.h"

#include <memory>
#include <vector>

class QPlainTextEdit;

namespace Ui {
class CharacterPage;
}

namespace inkhaven::ui {
class PickListCombo;
}

namespace inkhaven::cast {

// The Characters page: the current book's characters in a list, an editor that is filled from
// the current character and written back on Save, a navigator and the record toolbar. Nine of
// the drop-downs and the birth date go into the record at once; the rest waits for Save.
class CharacterPage : public ui::Page, private ui::RecordEditors {
    Q_OBJECT
public:
    explicit CharacterPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~CharacterPage() override;

    QString caption() const override { return QStringLiteral("Characters"); }
    void showFirstRows() override { records_->showFirstRows(); }
    void pageShown() override { TabSheet2Show(); }
    void pressF4() override { records_->pressF4(); }
    bool hasUnsavedTyping() const override { return records_->hasUnsavedTyping(); }
    bool settleUnsavedTyping() override { return records_->settleUnsavedTyping(); }

    // Fills the editor from the current character (a pending edit of it is abandoned).
    void characterchange() { records_->showRecord(); }
    // Writes the editor into the current character and posts it.
    bool charpostit() { return records_->save(); }
    // Puts the editor's contents on the clipboard as text.
    void character2txt() { records_->copy(); }
    void TabSheet2Show();
    // Sets the birth date from the age; nothing else changes.
    void precalculate();

private:
    struct Combo {
        ui::PickListCombo* combo;
        QString column;
    };
    // The six notes with their columns, in the order Save writes them.
    struct Note {
        QPlainTextEdit* editor;
        const char* column;
    };

    void fillEditors() override;
    bool collectEditors() override;
    void resetEditors(Reset why) override;
    QString recordText() override;
    QWidget* firstEditor() override;

    QString comboText(const char* column) const;
    std::vector<Note> notes() const;

    std::unique_ptr<Ui::CharacterPage> ui_;
    ui::RecordPageController* records_ = nullptr;
    // The ten drop-downs in the order Save writes them; the last one, Role, is written only then.
    std::vector<Combo> combos_;
};

} // namespace inkhaven::cast
