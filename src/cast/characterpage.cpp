/*
 * Builds the character page on a RecordPageController, which handles the list, navigator, toolbar
 * and record lifecycle. The page supplies the editors through fillEditors, collectEditors,
 * resetEditors and recordText. The drop-downs and the birth date picker hand each change to
 * writeAtOnce. The text boxes, age, notes and Role only start editing and reach the row through
 * collectEditors on Save. combos_, filled in the constructor in comboFields order, is the list
 * that every fill, collect, reset and lookup walks. Deleting goes through deleteCharacterWithCast,
 * so the cast rows naming the character go as well.
 */
#include "cast/characterpage.h"

#include "cast/birthdate.h"
#include "cast/characterdelete.h"
#include "cast/recordtext.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "ui/datepickerwidth.h"
#include "ui/picklistcombo.h"
#include "ui/prompter.h"
#include "ui/showtext.h"
#include "ui/standardicon.h"
#include "ui/texts.h"
#include "ui/typedtext.h"

#include "ui_characterpage.h"

#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace inkhaven::cast {
namespace {

// Ties a designer control name to its table column and to the pick list that fills the drop-down.
struct ComboField {
    const char* control;
    const char* column;
    store::PickList list;
};

// The order in which Save writes the drop-downs; "Role" comes last and alone waits for Save.
constexpr ComboField comboFields[] = {
    {"ComboBox3", "special", store::PickList::Special},      {"ComboBox2", "gender", store::PickList::Gender},
    {"ComboBox8", "genotype", store::PickList::Genotype},    {"ComboBox9", "bodytype", store::PickList::BodyType},
    {"ComboBox10", "education", store::PickList::Education}, {"ComboBox11", "occupation", store::PickList::Occupation},
    {"ComboBox12", "facetype", store::PickList::FaceType},   {"ComboBox14", "height", store::PickList::Height},
    {"ComboBox15", "hairtype", store::PickList::HairType},   {"ComboBox16", "role", store::PickList::Role},
};

// The stored age, as far as the age box can show it.
int ageOf(qint64 stored) {
    // Clamping before narrowing keeps an out-of-range stored age from wrapping. The age box is
    // given the full int range, so every clamped value can show.
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

CharacterPage::CharacterPage(ui::PageContext& context, QWidget* parent)
    : ui::Page(context, parent), ui_(std::make_unique<Ui::CharacterPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet2"));
    setAccessibleName(caption());
    store::Workspace& workspace = context.workspace;

    const ui::RecordPageControls controls{.list = ui_->CharacterList,
                                          .listColumn = QStringLiteral("nickname"),
                                          .navigator = ui_->CharacterNavigator,
                                          .toolBar = ui_->ToolBar2,
                                          .createNew = ui_->CharacterCreateNew,
                                          .remove = ui_->CharacterDelete,
                                          .save = ui_->CharacterSave,
                                          .copy = ui_->CharacterCopy,
                                          .editor = ui_->CharForms};
    // The character goes with every cast row that names it.
    ui::RecordPageRules rules{.deleteQuestion = QStringLiteral("Delete this character?"),
                              .deleteRecord = [&workspace] { return deleteCharacterWithCast(workspace); }};
    // Created before the drop-downs are connected, because those connections target records_ and
    // its writeAtOnce.
    records_ = new ui::RecordPageController(*this, context, workspace.character(), *this, controls, std::move(rules));

    for (const auto& field : comboFields) {
        // The names in comboFields must match the designer's object names; Q_ASSERT checks this
        // only in debug builds.
        auto* combo = findChild<QComboBox*>(QString::fromLatin1(field.control));
        Q_ASSERT(combo);
        auto* pick = new ui::PickListCombo(combo, workspace, field.list);
        // Each drop-down shows the select prompt until a record fills it.
        pick->setText(ui::texts::select);
        const QString column = QString::fromLatin1(field.column);
        combos_.push_back({pick, column});
        // Role only puts the record into editing, so it reaches the row on Save. Every other
        // drop-down hands its new text to writeAtOnce at once.
        if (column == QLatin1String("role"))
            connect(pick, &ui::PickListCombo::authorChanged, records_, &ui::RecordPageController::startEditing);
        else
            connect(pick, &ui::PickListCombo::authorChanged, records_,
                    [this, column](const QString& text) { records_->writeAtOnce(column, text); });
    }

    ui_->CharAge->setGroupSeparatorShown(true);
    // The full int range matches the clamp in ageOf, so the spin box never cuts a shown age any
    // further.
    ui_->CharAge->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The day name is shown after the short date.
    ui_->CharBirthDate->setDisplayFormat(store::shortDateFormat() + QStringLiteral(" ddd"));
    // The upper bound is the last millisecond of the latest day, so any time on that day is
    // accepted.
    ui_->CharBirthDate->setDateTimeRange(QDateTime(earliestBirthDate(), QTime(0, 0)),
                                         QDateTime(latestBirthDate(), QTime(23, 59, 59, 999)));
    ui_->CharBirthDate->setDateTime(QDateTime(store::Clock::today(), QTime(0, 0)));
    // The whole date with its day name stays readable however narrow the window is.
    ui::fitDatePicker(ui_->CharBirthDate);
    ui_->CharPrecalculate->setIcon(ui::themeIcon(QStringLiteral("view-refresh")));

    // Entering any of these boxes starts editing the record.
    records_->startEditingOnEntry({ui_->CharNickname, ui_->CharFullName, ui_->CharAge, ui_->CharBirthplace,
                                   ui_->CharVerbal, ui_->CharSocial, ui_->CharAnatomy, ui_->CharAbilities,
                                   ui_->CharPersonality, ui_->CharHistory});
    // These and "Role" are written by Save alone: typing in them is not left behind unasked.
    records_->askBeforeLosing({ui_->CharNickname, ui_->CharFullName, ui_->CharAge, ui_->CharBirthplace, ui_->CharVerbal,
                               ui_->CharSocial, ui_->CharAnatomy, ui_->CharAbilities, ui_->CharPersonality,
                               ui_->CharHistory, ui_->ComboBox16});
    // Typing after a Save, without leaving the box, is editing too.
    for (const Note& note : notes())
        connect(note.editor, &QPlainTextEdit::textChanged, records_, &ui::RecordPageController::startEditing);
    // Only textEdited is used, which Qt sends for typing but not for setText, so filling these
    // boxes through ui::showText does not start editing.
    for (QLineEdit* line : {ui_->CharNickname, ui_->CharFullName, ui_->CharBirthplace})
        connect(line, &QLineEdit::textEdited, records_, &ui::RecordPageController::startEditing);
    // Unlike textEdited, valueChanged also fires when the page itself sets the age, as fillEditors
    // and resetEditors do.
    connect(ui_->CharAge, &QSpinBox::valueChanged, records_, &ui::RecordPageController::startEditing);
    // Each new value of the picker goes to writeAtOnce, as the drop-downs' values do. precalculate
    // wraps its change in the controller's filling scope.
    connect(ui_->CharBirthDate, &QDateTimeEdit::dateTimeChanged, records_,
            [this](const QDateTime& value) { records_->writeAtOnce(QStringLiteral("birthday"), value); });
    connect(ui_->CharPrecalculate, &QToolButton::clicked, this, &CharacterPage::precalculate);
}

CharacterPage::~CharacterPage() = default;

std::vector<CharacterPage::Note> CharacterPage::notes() const {
    // Pairs each memo editor with its column. This order is the one fillEditors, collectEditors
    // and resetEditors follow.
    return {{ui_->CharVerbal, "talk"},         {ui_->CharSocial, "family_tree"}, {ui_->CharAnatomy, "body_detail"},
            {ui_->CharAbilities, "abilities"}, {ui_->CharPersonality, "trait"},  {ui_->CharHistory, "history"}};
}

// A linear search by column name; a column not in combos_ gives an empty text.
QString CharacterPage::comboText(const char* column) const {
    for (const Combo& c : combos_)
        if (c.column == QLatin1String(column))
            return c.combo->text();
    return QString();
}

// Shows the current row: the drop-downs, birth date and age through their setters, and the line
// edits and memos through ui::showText.
void CharacterPage::fillEditors() {
    const store::TableView& view = records_->view();
    for (const Combo& c : combos_)
        c.combo->setText(view.text(c.column));
    ui_->CharBirthDate->setDateTime(view.dateTime(QStringLiteral("birthday")));
    // A stored age beyond int shows as the nearest int bound.
    ui_->CharAge->setValue(ageOf(view.integer(QStringLiteral("age"))));
    ui::showText(ui_->CharBirthplace, view.text(QStringLiteral("location")));
    ui::showText(ui_->CharFullName, view.text(QStringLiteral("name")));
    ui::showText(ui_->CharNickname, view.text(QStringLiteral("nickname")));
    for (const Note& note : notes())
        ui::showText(note.editor, view.text(QString::fromLatin1(note.column)));
}

// Writes the editors into the current row and returns whether every setValue was accepted.
bool CharacterPage::collectEditors() {
    store::TableView& view = records_->view();
    bool written = true;
    const auto write = [&](const QString& column, const QVariant& value) {
        // Once one column is refused, the later writes are skipped and the result stays false.
        written = written && view.setValue(column, value);
    };
    for (const Combo& c : combos_)
        write(c.column, c.combo->text());
    write(QStringLiteral("birthday"), ui_->CharBirthDate->dateTime());
    write(QStringLiteral("age"), ui_->CharAge->value());
    write(QStringLiteral("location"), ui_->CharBirthplace->text());
    write(QStringLiteral("name"), ui_->CharFullName->text());
    write(QStringLiteral("nickname"), ui_->CharNickname->text());
    // Only a memo the author changed is written: one shown and left alone stays as stored,
    // character for character, whatever the editor would make of it.
    const bool isNew = view.state() == store::TableView::State::Insert;
    for (const Note& note : notes())
        if (isNew || note.editor->document()->isModified())
            write(QString::fromLatin1(note.column), ui::typedText(note.editor));
    return written;
}

// Clears the editors. Only Reset::NewRecord also returns to the first sub-page, and the birth date
// picker keeps its value in every case.
void CharacterPage::resetEditors(Reset why) {
    if (why == Reset::NewRecord)
        ui_->CharForms->setCurrentIndex(0);
    for (const Combo& c : combos_)
        c.combo->setText(ui::texts::select);
    ui_->CharAge->setValue(0);
    ui_->CharNickname->clear();
    ui_->CharFullName->clear();
    ui_->CharBirthplace->clear();
    // Showing a page without characters leaves the notes as they are.
    if (why != Reset::PageShownEmpty)
        for (const Note& note : notes())
            note.editor->clear();
}

// Builds the clipboard text from what the editors show, unsaved changes included, not from the
// stored row.
QString CharacterPage::recordText() {
    CharacterText c;
    c.special = comboText("special");
    c.role = comboText("role");
    c.name = ui_->CharFullName->text();
    c.nickname = ui_->CharNickname->text();
    // The spin box text is taken as it is displayed, so the age keeps the group separators shown
    // with it.
    c.age = ui_->CharAge->text();
    c.birthday = ui_->CharBirthDate->dateTime();
    c.birthplace = ui_->CharBirthplace->text();
    c.gender = comboText("gender");
    c.genotype = comboText("genotype");
    c.bodytype = comboText("bodytype");
    c.height = comboText("height");
    c.facetype = comboText("facetype");
    c.hairtype = comboText("hairtype");
    c.education = comboText("education");
    c.occupation = comboText("occupation");
    c.verbal = ui::typedText(ui_->CharVerbal);
    c.social = ui::typedText(ui_->CharSocial);
    c.anatomy = ui::typedText(ui_->CharAnatomy);
    c.abilities = ui::typedText(ui_->CharAbilities);
    c.personality = ui::typedText(ui_->CharPersonality);
    c.history = ui::typedText(ui_->CharHistory);
    return cast::character2txt(c);
}

QWidget* CharacterPage::firstEditor() { return ui_->CharNickname; }

// Each time the page is shown it opens on its first sub-page, then the controller's pageShown
// runs.
void CharacterPage::TabSheet2Show() {
    ui_->CharForms->setCurrentIndex(0);
    records_->pageShown();
}

void CharacterPage::precalculate() {
    // For example, an age of 30 gives today minus 10950 days, which is some days short of 30
    // calendar years because leap days are not counted.
    const auto date = precalculatedBirthDate(store::Clock::today(), ui_->CharAge->value());
    // The picker is left untouched when the age gives no date in its range.
    if (!date) {
        context().prompter.information(ui::Prompter::Tone::Refusal,
                                       QStringLiteral("This age gives a birth date outside the years 100 to 9999."));
        return;
    }
    // The picker keeps its time of day; the record learns the date only at the next Save.
    const ui::Filling::Scope filling(records_->filling());
    ui_->CharBirthDate->setDate(*date);
}

} // namespace inkhaven::cast
