#pragma once

#include "app/page.h"
#include "app/recordnavigator.h"
#include "cast/recordlist.h"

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

namespace inkhaven::cast {

class PickListCombo;
class RecordToolBar;

// The Characters page: the current book's characters in a list, an editor that is filled from
// the current character and written back on Save, a navigator and the record toolbar.
class CharacterPage : public app::Page {
    Q_OBJECT
public:
    explicit CharacterPage(app::PageContext& context, QWidget* parent = nullptr);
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
        PickListCombo* combo;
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
    void navigate(app::RecordNavigator::Move move);
    std::vector<QPlainTextEdit*> notes() const;
    bool hasCharacters() const;

    store::TableView& view_;
    std::unique_ptr<Ui::CharacterPage> ui_;
    RecordList* list_ = nullptr;
    RecordToolBar* toolBar_ = nullptr;
    // The ten drop-downs in the order Save writes them; the last one, Role, is written only then.
    std::vector<Combo> combos_;
    PickListCombo* role_ = nullptr;
    RecordIdentity shown_;
    bool filling_ = false;
    bool busy_ = false;
};

} // namespace inkhaven::cast
