#include "cast/characterpage.h"

#include "app/prompter.h"
#include "app/scratcharea.h"
#include "app/standardicon.h"
#include "cast/birthdate.h"
#include "cast/characterdelete.h"
#include "cast/entrywatcher.h"
#include "cast/picklistcombo.h"
#include "cast/recordtext.h"
#include "cast/recordtoolbar.h"
#include "store/clock.h"
#include "store/datetimetext.h"
#include "store/workspace.h"

#include "ui_characterpage.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace inkhaven::cast {
namespace {

using State = store::TableView::State;

const QString selectText = QStringLiteral("<Select>");

struct ComboField {
    const char* control;
    const char* column;
};

// The order in which Save writes the drop-downs; "Role" comes last and alone waits for Save.
constexpr ComboField comboFields[] = {
    {"ComboBox3", "special"},    {"ComboBox2", "gender"},     {"ComboBox8", "genotype"},
    {"ComboBox9", "bodytype"},   {"ComboBox10", "education"}, {"ComboBox11", "occupation"},
    {"ComboBox12", "facetype"},  {"ComboBox14", "height"},    {"ComboBox15", "hairtype"},
    {"ComboBox16", "role"},
};

int ageOf(qint64 stored) {
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

CharacterPage::CharacterPage(app::PageContext& context, QWidget* parent)
    : app::Page(context, parent), view_(context.workspace.character()), ui_(std::make_unique<Ui::CharacterPage>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TabSheet2"));
    setAccessibleName(caption());

    for (const auto& field : comboFields) {
        auto* combo = findChild<QComboBox*>(QString::fromLatin1(field.control));
        Q_ASSERT(combo);
        auto* pick = new PickListCombo(combo, context.workspace);
        pick->setText(selectText);
        const QString column = QString::fromLatin1(field.column);
        combos_.push_back({pick, column});
        if (column == QLatin1String("role")) {
            role_ = pick;
            connect(pick, &PickListCombo::authorChanged, this, &CharacterPage::startEditing);
        } else {
            connect(pick, &PickListCombo::authorChanged, this,
                    [this, column](const QString& text) { writeAtOnce(column, text); });
        }
    }

    ui_->CharAge->setGroupSeparatorShown(true);
    ui_->CharAge->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ui_->CharBirthDate->setDisplayFormat(store::shortDateFormat() + QStringLiteral(" ddd"));
    ui_->CharBirthDate->setDateTimeRange(QDateTime(earliestBirthDate(), QTime(0, 0)),
                                         QDateTime(latestBirthDate(), QTime(23, 59, 59, 999)));
    ui_->CharBirthDate->setDateTime(QDateTime(store::Clock::today(), QTime(0, 0)));
    // The whole date with its day name stays readable however narrow the window is.
    ui_->CharBirthDate->setMinimumWidth(ui_->CharBirthDate->sizeHint().width());
    ui_->CharPrecalculate->setIcon(app::standardIcon(QStyle::SP_BrowserReload));

    list_ = new RecordList(ui_->CharacterList, view_, QStringLiteral("nickname"));
    toolBar_ = new RecordToolBar(ui_->ToolBar2, ui_->CharacterCreateNew, ui_->CharacterDelete, ui_->CharacterSave,
                                 ui_->CharacterCopy);
    setEditorEnabled(false);

    auto* entries = new EntryWatcher(this);
    for (QWidget* editor : std::initializer_list<QWidget*>{ui_->CharNickname, ui_->CharFullName, ui_->CharAge,
                                                            ui_->CharBirthplace})
        entries->watch(editor);
    for (QPlainTextEdit* note : notes()) {
        entries->watch(note);
        connect(note, &QPlainTextEdit::textChanged, this, [this] {
            if (!filling_)
                startEditing();
        });
    }
    connect(entries, &EntryWatcher::entered, this, &CharacterPage::startEditing);
    // Typing after a Save, without leaving the box, is editing too.
    for (QLineEdit* line : {ui_->CharNickname, ui_->CharFullName, ui_->CharBirthplace})
        connect(line, &QLineEdit::textEdited, this, &CharacterPage::startEditing);
    connect(ui_->CharAge, &QSpinBox::valueChanged, this, [this] {
        if (!filling_)
            startEditing();
    });
    connect(ui_->CharBirthDate, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (!filling_)
            writeAtOnce(QStringLiteral("birthday"), value);
    });
    connect(ui_->CharPrecalculate, &QToolButton::clicked, this, &CharacterPage::precalculate);

    connect(list_, &RecordList::rowChosen, this, &CharacterPage::chooseRow);
    connect(ui_->CharacterNavigator, &app::RecordNavigator::moveRequested, this, &CharacterPage::navigate);
    connect(ui_->CharacterCreateNew, &QAction::triggered, this, &CharacterPage::createNew);
    connect(ui_->CharacterDelete, &QAction::triggered, this, &CharacterPage::deleteCharacter);
    connect(ui_->CharacterSave, &QAction::triggered, this, &CharacterPage::charpostit);
    connect(ui_->CharacterCopy, &QAction::triggered, this, &CharacterPage::character2txt);

    connect(&view_, &store::TableView::currentRowChanged, this, &CharacterPage::followCurrentCharacter);
    connect(&context.workspace, &store::Workspace::currentBookChanged, this, &CharacterPage::followCurrentCharacter);
}

CharacterPage::~CharacterPage() = default;

std::vector<QPlainTextEdit*> CharacterPage::notes() const {
    return {ui_->CharVerbal, ui_->CharSocial, ui_->CharAnatomy, ui_->CharAbilities, ui_->CharPersonality,
            ui_->CharHistory};
}

bool CharacterPage::hasCharacters() const { return view_.isOpen() && view_.currentRow() >= 0; }

void CharacterPage::setEditorEnabled(bool enabled) { ui_->CharForms->setEnabled(enabled); }

void CharacterPage::startEditing() {
    if (!hasCharacters())
        return;
    toolBar_->edit();
    // A record that cannot be changed has been said by the view.
    if (view_.state() == State::Browse && !view_.edit())
        return;
}

void CharacterPage::writeAtOnce(const QString& column, const QVariant& value) {
    if (!hasCharacters())
        return;
    startEditing();
    // A value the record refuses has been said by the view.
    if (!view_.setValue(column, value))
        return;
}

void CharacterPage::fillEditor() {
    const QScopedValueRollback filling(filling_, true);
    for (const Combo& c : combos_)
        c.combo->setText(view_.text(c.column));
    ui_->CharBirthDate->setDateTime(view_.dateTime(QStringLiteral("birthday")));
    ui_->CharAge->setValue(ageOf(view_.integer(QStringLiteral("age"))));
    const auto setLine = [](QLineEdit* line, const QString& text) {
        line->setText(text);
        line->setCursorPosition(0);
    };
    setLine(ui_->CharBirthplace, view_.text(QStringLiteral("location")));
    setLine(ui_->CharFullName, view_.text(QStringLiteral("name")));
    setLine(ui_->CharNickname, view_.text(QStringLiteral("nickname")));
    ui_->CharVerbal->setPlainText(view_.text(QStringLiteral("talk")));
    ui_->CharSocial->setPlainText(view_.text(QStringLiteral("family_tree")));
    ui_->CharAnatomy->setPlainText(view_.text(QStringLiteral("body_detail")));
    ui_->CharAbilities->setPlainText(view_.text(QStringLiteral("abilities")));
    ui_->CharPersonality->setPlainText(view_.text(QStringLiteral("trait")));
    ui_->CharHistory->setPlainText(view_.text(QStringLiteral("history")));
}

void CharacterPage::resetEditor(bool notesToo) {
    const QScopedValueRollback filling(filling_, true);
    for (const Combo& c : combos_)
        c.combo->setText(selectText);
    ui_->CharAge->setValue(0);
    ui_->CharNickname->clear();
    ui_->CharFullName->clear();
    ui_->CharBirthplace->clear();
    if (notesToo)
        for (QPlainTextEdit* note : notes())
            note->clear();
}

void CharacterPage::followCurrentCharacter() {
    // A page that is not showing catches up when it is shown; until then the views are not read
    // for it, however often other pages move them.
    if (busy_ || isHidden() || currentRecord(view_) == shown_)
        return;
    showCurrentCharacter();
}

void CharacterPage::showCurrentCharacter() {
    shown_ = currentRecord(view_);
    if (shown_.kind == RecordIdentity::Kind::None) {
        resetEditor(true);
        setEditorEnabled(false);
        toolBar_->empty();
        return;
    }
    fillEditor();
    setEditorEnabled(true);
    toolBar_->browse();
}

void CharacterPage::characterchange() {
    {
        const QScopedValueRollback busy(busy_, true);
        if (view_.state() == State::Edit)
            view_.cancel();
    }
    if (!hasCharacters()) {
        followCurrentCharacter();
        return;
    }
    showCurrentCharacter();
}

void CharacterPage::chooseRow(int row) {
    if (!view_.isOpen())
        return;
    if (row != view_.currentRow() && !view_.moveTo(row)) {
        list_->followView();
        return;
    }
    characterchange();
}

void CharacterPage::navigate(app::RecordNavigator::Move move) {
    if (!view_.isOpen())
        return;
    if (!app::moveView(view_, move))
        return;
    characterchange();
}

bool CharacterPage::charpostit() {
    if (!hasCharacters())
        return false;
    const QScopedValueRollback busy(busy_, true);
    bool written = true;
    const auto write = [&](const char* column, const QVariant& value) {
        written = written && view_.setValue(QString::fromLatin1(column), value);
    };
    for (const Combo& c : combos_)
        written = written && view_.setValue(c.column, c.combo->text());
    write("birthday", ui_->CharBirthDate->dateTime());
    write("age", ui_->CharAge->value());
    write("location", ui_->CharBirthplace->text());
    write("name", ui_->CharFullName->text());
    write("nickname", ui_->CharNickname->text());
    write("talk", ui_->CharVerbal->toPlainText());
    write("family_tree", ui_->CharSocial->toPlainText());
    write("body_detail", ui_->CharAnatomy->toPlainText());
    write("abilities", ui_->CharAbilities->toPlainText());
    write("trait", ui_->CharPersonality->toPlainText());
    write("history", ui_->CharHistory->toPlainText());
    // A failed post leaves the record in editing, so nothing typed is lost.
    if (!written || !view_.post())
        return false;
    toolBar_->browse();
    shown_ = currentRecord(view_);
    return true;
}

void CharacterPage::createNew() {
    const store::TableView& book = context().workspace.book();
    // A book that was never saved has no key yet: a character made now would belong to no book.
    if (!book.isOpen() || book.currentRow() < 0 || book.state() == State::Insert) {
        context().prompter.message(QGuiApplication::applicationDisplayName(), QStringLiteral("No book created!"),
                                   app::Prompter::Icon::None);
        return;
    }
    {
        const QScopedValueRollback busy(busy_, true);
        setEditorEnabled(true);
        ui_->CharForms->setCurrentIndex(0);
        toolBar_->edit();
        if (!view_.append()) {
            showCurrentCharacter();
            return;
        }
        const QScopedValueRollback filling(filling_, true);
        resetEditor(true);
        shown_ = currentRecord(view_);
    }
    ui_->CharNickname->setFocus(Qt::OtherFocusReason);
}

void CharacterPage::deleteCharacter() {
    app::Prompter& prompter = context().prompter;
    if (!hasCharacters()) {
        prompter.message(QStringLiteral("Error"), QStringLiteral("Record Empty!"), app::Prompter::Icon::Error);
    } else if (prompter.confirm(app::Prompter::Tone::Information, QStringLiteral("Delete this character?"))) {
        {
            // A refused deletion has been said; the character stays and is shown again.
            const QScopedValueRollback busy(busy_, true);
            const bool deleted = deleteCharacterWithCast(context().workspace);
            Q_UNUSED(deleted)
        }
        // Another character is current now: the editor shows it (the toolbar stays as it is).
        shown_ = currentRecord(view_);
        if (hasCharacters())
            fillEditor();
        else
            resetEditor(true);
    }
    setEditorEnabled(hasCharacters());
}

void CharacterPage::character2txt() {
    CharacterText c;
    const auto comboText = [this](const char* column) {
        for (const Combo& combo : combos_)
            if (combo.column == QLatin1String(column))
                return combo.combo->text();
        return QString();
    };
    c.special = comboText("special");
    c.role = comboText("role");
    c.name = ui_->CharFullName->text();
    c.nickname = ui_->CharNickname->text();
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
    c.verbal = ui_->CharVerbal->toPlainText();
    c.social = ui_->CharSocial->toPlainText();
    c.anatomy = ui_->CharAnatomy->toPlainText();
    c.abilities = ui_->CharAbilities->toPlainText();
    c.personality = ui_->CharPersonality->toPlainText();
    c.history = ui_->CharHistory->toPlainText();
    context().scratch.copyToClipboard(cast::character2txt(c));
    context().prompter.information(app::Prompter::Tone::Information, QStringLiteral("Record Copied to Clipboard!"));
}

void CharacterPage::TabSheet2Show() {
    ui_->CharForms->setCurrentIndex(0);
    followCurrentCharacter();
    if (hasCharacters()) {
        setEditorEnabled(true);
        toolBar_->browse();
        return;
    }
    resetEditor(false);
    setEditorEnabled(false);
    toolBar_->empty();
}

void CharacterPage::precalculate() {
    const auto date = precalculatedBirthDate(store::Clock::today(), ui_->CharAge->value());
    if (!date) {
        context().prompter.information(app::Prompter::Tone::Refusal,
                                       QStringLiteral("This age gives a birth date outside the years 100 to 9999."));
        return;
    }
    // The picker keeps its time of day; the record learns the date only at the next Save.
    const QScopedValueRollback filling(filling_, true);
    ui_->CharBirthDate->setDate(*date);
}

void CharacterPage::showFirstRows() {
    if (!view_.isOpen() || view_.isEmpty())
        return;
    if (!view_.first())
        return;
    characterchange();
}

void CharacterPage::pressF4() {
    if (view_.isOpen() && view_.state() == State::Edit)
        charpostit();
}

} // namespace inkhaven::cast
