/*
 * Connects a set of formatting actions to an IdeaEditor. Each action's trigger changes the
 * editor's character format, alignment, colours or font, inserts a picture, or starts a character
 * map program. After every caret, selection or format change, followSelection sets the checked
 * state of the style and alignment toggles from the text, so the buttons show the format of the
 * selection. Dialogs and messages go through the Prompter.
 */
#include "ideas/formatbar.h"

#include "ideas/charactermap.h"
#include "ideas/formaticons.h"
#include "ideas/ideaeditor.h"
#include "ideas/pictures.h"
#include "ui/notices.h"
#include "ui/prompter.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTextBlock>

#include <functional>

namespace inkhaven::ideas {
namespace {

bool isItalic(const QTextCharFormat& format) { return format.fontItalic(); }
bool isUnderlined(const QTextCharFormat& format) { return format.fontUnderline(); }
// Any weight from Bold up counts as bold, so heavier weights also show the button down.
bool isBold(const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }

void setItalic(QTextCharFormat& format, bool on) { format.setFontItalic(on); }
void setUnderlined(QTextCharFormat& format, bool on) { format.setFontUnderline(on); }
// Turning bold off sets Normal, not the weight the text had before.
void setBold(QTextCharFormat& format, bool on) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); }

// Whether every character of the selection has the style; without a selection, whether text
// typed at the caret will have it.
bool selectionHas(const IdeaEditor& editor, bool (*has)(const QTextCharFormat&)) {
    const QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection())
        return has(editor.currentCharFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Walks only the blocks the selection touches, starting from the block that holds its start.
    for (QTextBlock block = editor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments lying wholly before or after the selection are skipped; one that overlaps
            // it by a single character still counts.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            // A single fragment without the style is enough to show the button up.
            if (!has(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

// The file dialog's filter: every picture format Qt can read here.
QString pictureFilter() {
    QStringList patterns;
    // Each suffix Qt reports becomes a pattern, e.g. png gives *.png, and the patterns are joined
    // with spaces inside the filter's brackets.
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

FormatBar::FormatBar(IdeaEditor* editor, const FormatActions& actions, ui::Prompter& prompter)
    : QObject(editor), editor_(editor), actions_(actions), prompter_(prompter) {
    const std::pair<QAction*, FormatIcon> icons[] = {
        {actions.italic, FormatIcon::Italic},
        {actions.underline, FormatIcon::Underline},
        {actions.bold, FormatIcon::Bold},
        {actions.alignLeft, FormatIcon::AlignLeft},
        {actions.alignCentre, FormatIcon::AlignCentre},
        {actions.alignRight, FormatIcon::AlignRight},
        {actions.characterMap, FormatIcon::CharacterMap},
        {actions.textColour, FormatIcon::TextColour},
        {actions.font, FormatIcon::Font},
        {actions.textBackground, FormatIcon::TextBackground},
        {actions.insertImage, FormatIcon::Picture},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(formatIcon(icon));
    // Only the style and alignment actions are checkable; followSelection keeps their state.
    for (QAction* toggle :
         {actions.italic, actions.underline, actions.bold, actions.alignLeft, actions.alignCentre, actions.alignRight})
        toggle->setCheckable(true);

    // Qt toggles a checkable action before it emits triggered, so setStyle reads the new state.
    connect(actions.italic, &QAction::triggered, this, [this] { setStyle(actions_.italic, setItalic); });
    connect(actions.underline, &QAction::triggered, this, [this] { setStyle(actions_.underline, setUnderlined); });
    connect(actions.bold, &QAction::triggered, this, [this] { setStyle(actions_.bold, setBold); });
    connect(actions.alignLeft, &QAction::triggered, this, [this] { align(Qt::AlignLeft); });
    connect(actions.alignCentre, &QAction::triggered, this, [this] { align(Qt::AlignHCenter); });
    connect(actions.alignRight, &QAction::triggered, this, [this] { align(Qt::AlignRight); });
    connect(actions.characterMap, &QAction::triggered, this, &FormatBar::startCharacterMap);
    connect(actions.textColour, &QAction::triggered, this, &FormatBar::chooseTextColour);
    connect(actions.font, &QAction::triggered, this, &FormatBar::chooseFont);
    connect(actions.textBackground, &QAction::triggered, this, &FormatBar::chooseTextBackground);
    connect(actions.insertImage, &QAction::triggered, this, &FormatBar::insertImage);

    // These three signals cover format changes, caret moves and selection changes, so the toggles
    // follow each of them.
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &FormatBar::followSelection);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &FormatBar::followSelection);
    connect(editor, &QTextEdit::selectionChanged, this, &FormatBar::followSelection);
    // Sets the toggles for the editor's starting state.
    followSelection();
}

void FormatBar::followSelection() {
    actions_.italic->setChecked(selectionHas(*editor_, isItalic));
    actions_.underline->setChecked(selectionHas(*editor_, isUnderlined));
    actions_.bold->setChecked(selectionHas(*editor_, isBold));
    const Qt::Alignment alignment = editor_->alignment() & Qt::AlignHorizontal_Mask;
    // Justified text has none of the three down.
    actions_.alignLeft->setChecked(alignment == Qt::AlignLeft || alignment == Qt::AlignLeading);
    actions_.alignCentre->setChecked(alignment == Qt::AlignHCenter);
    actions_.alignRight->setChecked(alignment == Qt::AlignRight || alignment == Qt::AlignTrailing);
}

void FormatBar::setStyle(QAction* action, void (*apply)(QTextCharFormat&, bool)) {
    // Down after the click adds the style, up removes it.
    QTextCharFormat format;
    apply(format, action->isChecked());
    editor_->mergeCurrentCharFormat(format);
    followSelection();
}

void FormatBar::align(Qt::Alignment alignment) {
    editor_->setAlignment(alignment);
    followSelection();
}

void FormatBar::chooseTextColour() {
    // The dialog opens on the caret's colour; with no colour chosen the text is left as it is.
    if (const auto colour = prompter_.colour(editor_->textColor()))
        editor_->setTextColor(*colour);
}

void FormatBar::chooseTextBackground() {
    if (const auto colour = prompter_.colour(editor_->textBackgroundColor()))
        editor_->setTextBackgroundColor(*colour);
}

void FormatBar::chooseFont() {
    const auto font = prompter_.font(editor_->currentFont());
    if (!font)
        return;
    QTextCharFormat format;
    // setFont sets every font property in the format, so the merge replaces face, size and styles
    // of the selection at once.
    format.setFont(*font);
    editor_->mergeCurrentCharFormat(format);
    followSelection();
}

void FormatBar::insertImage() {
    const QString path = prompter_.openFileName(QStringLiteral("Insert Image"), pictureFilter());
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::showError(prompter_, file.errorString());
        return;
    }
    // The file is read whole so the same bytes can be decoded here and also put on the clipboard
    // unchanged.
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    // Decoding from the bytes rather than the path means the image and the bytes attached below
    // come from the same read.
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        ui::showError(prompter_, reader.errorString());
        return;
    }
    // The picture goes by the clipboard (replacing what was there) and is pasted at the caret;
    // its own PNG or JPEG bytes travel with it, so the body keeps them as they were.
    auto* data = new QMimeData;
    // The clipboard takes ownership of the MIME data once it is set.
    data->setImageData(image);
    // The raw bytes are attached only when pictureFormatOf recognises them; any format it returns
    // other than Png is sent as image/jpeg.
    if (const auto format = pictureFormatOf(bytes))
        data->setData(*format == PictureFormat::Png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"),
                      bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    // paste inserts at the caret, replacing any selection.
    editor_->paste();
}

void FormatBar::startCharacterMap() {
    // Programs are tried in characterMapPrograms order, and the first one found on the PATH is
    // used.
    const QString program = findCharacterMap();
    if (program.isEmpty()) {
        prompter_.information(ui::Prompter::Tone::Refusal,
                              QStringLiteral("No character map program is installed. Install gucharmap or "
                                             "kcharselect to pick special characters."));
        return;
    }
    // When the program does not start, the message names only its file name, not its full path.
    if (!prompter_.startProgram(program))
        prompter_.information(
            ui::Prompter::Tone::Refusal,
            QStringLiteral("The character map %1 could not be started.").arg(QFileInfo(program).fileName()));
}

} // namespace inkhaven::ideas
