#pragma once

#include "ui/prompter.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace inkhaven::testing {

// Records what the program said and answers from a script instead of opening windows.
class TestPrompter : public ui::Prompter {
public:
    enum class Kind { Information, Confirm, Message, Unsaved };
    struct Said {
        Kind kind;
        Tone tone;
        QString text;
        QString caption; // plain message boxes only
        Icon icon = Icon::None;
    };

    void information(Tone tone, const QString& text) override;
    bool confirm(Tone tone, const QString& text) override;
    void message(const QString& caption, const QString& text, Icon icon) override;
    Unsaved unsavedChanges(const QString& text) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& filter) override;
    std::optional<QFont> font(const QFont& initial) override;
    std::optional<QColor> colour(const QColor& initial) override;
    std::optional<QString> inputText(const QString& caption, const QString& label, const QString& initial) override;
    bool openDocument(const QString& path) override;
    bool openLink(const QString& address) override;
    bool startProgram(const QString& program) override;

    // Script: answers are taken in order; with none left, confirm answers OK, file dialogs
    // answer cancel, font, colour and input dialogs answer cancel.
    std::deque<bool> confirmAnswers;
    // With none left, the question about unsaved changes answers Discard (what happened before
    // there was a question).
    std::deque<Unsaved> unsavedAnswers;
    // Runs while a box would be showing (it may take the focus, as a real box does).
    std::function<void()> whileShowing;
    std::deque<QString> openFileNames;
    std::deque<QString> saveFileNames;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<QString>> inputs;
    bool openDocumentResult = true;
    bool startProgramResult = true;

    // What happened.
    std::vector<Said> said;
    QStringList fileFilters;    // the filter of every file dialog shown
    QStringList openedDocuments;
    QStringList openedLinks;
    QStringList startedPrograms;

    // The text of the last thing said, or empty.
    QString lastText() const { return said.empty() ? QString() : said.back().text; }
    bool saidText(const QString& text) const;
    void clear();

private:
    void showing();
};

} // namespace inkhaven::testing
