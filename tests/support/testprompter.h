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
        QString subject; // confirmation boxes only
    };

    void information(Tone tone, const QString& text) override;
    bool confirm(Tone tone, const QString& text, const QString& subject = QString()) override;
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

    TestPrompter() = default;
    TestPrompter(const TestPrompter&) = delete;
    TestPrompter& operator=(const TestPrompter&) = delete;
    // An answer scripted and never asked for fails the test: the question it was meant for did
    // not come.
    ~TestPrompter() override;

    // Script: answers are taken in order. A question or dialog without a scripted answer fails
    // the test (and is answered with Cancel); a cancelled dialog is scripted as an empty file
    // name or std::nullopt.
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
    QStringList fileFilters; // the filter of every file dialog shown
    QStringList openedDocuments;
    QStringList openedLinks;
    QStringList startedPrograms;

    // The text of the last thing said, or empty.
    QString lastText() const { return said.empty() ? QString() : said.back().text; }
    bool saidText(const QString& text) const;
    void clear();
    // Whether every scripted answer has been taken.
    bool allAnswersTaken() const;

private:
    void showing();
};

} // namespace inkhaven::testing
