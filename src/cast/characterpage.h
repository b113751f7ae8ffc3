#pragma once

#include "ui/page.h"
#include "ui/recordnavigator.h"
#include "ui/recordlist.h"

#include <QVariant>

#include <memory>
#include <vector>

class QPlainTextEdit;

namespace Ui {
class CharacterPage;
}

namespace inkhaven::store {
class TableView;
}

namespace inkhaven::ui {
class PickListCombo;
class RecordToolBar;
} // namespace inkhaven::ui

namespace inkhaven::cast {


// The Characters page: the current book's characters in a list, an editor that is filled from
// the current character and written back on Save, a navigator and the record toolbar.
class CharacterPage : public ui::Page {
    Q_OBJECT
public:
    explicit CharacterPage(ui::PageContext& context, QWidget* parent = nullptr);
    ~CharacterPage() override;

    QString caption() const override { return QStringLiteral("Characters"); }
    void showFirstRows() override;
    void pageShown() override { TabSheet2Show(); }
    void pressF4() override;

    // Fills the editor from the current character (a pending edit of it is abandoned).
    void characterchange();
    // Writes the editor into the current character and posts it.
    bool charpostit();
    void createNew();
    void deleteCharacter();
    // Puts the editor's contents on the clipboard as text.
    void character2txt();
    void TabSheet2Show();
    // Sets the birth date from the age; nothing else changes.
    void precalculate();

private:
    struct Combo {
        ui::PickListCombo* combo;
        QString column;
    };

    void startEditing();
    void writeAtOnce(const QString& column, const QVariant& value);
    void fillEditor();
    void resetEditor(bool notesToo);
    void setEditorEnabled(bool enabled);
    // Keeps the editor on the view's current character whoever moved it: refilled for another
    // character, emptied when there is none, so Save can only ever write the record it shows.
    void followCurrentCharacter();
    void showCurrentCharacter();
    void chooseRow(int row);
    void navigate(ui::RecordNavigator::Move move);
    void showError(const QString& text);
    std::vector<QPlainTextEdit*> notes() const;
    bool hasCharacters() const;

    store::TableView& view_;
    std::unique_ptr<Ui::CharacterPage> ui_;
    ui::RecordList* list_ = nullptr;
    ui::RecordToolBar* toolBar_ = nullptr;
    // The ten drop-downs in the order Save writes them; the last one, Role, is written only then.
    std::vector<Combo> combos_;
    ui::PickListCombo* role_ = nullptr;
    ui::RecordIdentity shown_;
    bool filling_ = false;
    bool busy_ = false;
};

} // namespace inkhaven::cast
