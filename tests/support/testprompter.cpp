/*
 * Answers the program's questions from queues that a test fills in advance, and records everything
 * shown, opened or started. Each question takes the front answer from its own queue; an empty
 * queue fails the test and gives the cancel answer. Every message that is shown calls
 * whileShowing, so a test can act while it is up. The destructor fails the test when scripted
 * answers are left unused.
 */
#include "support/testprompter.h"

#include <gtest/gtest.h>

namespace inkhaven::testing {
namespace {
// Answers come out first in, first out, in the order the questions are asked. The cancel value is
// what an empty queue yields: false for a confirmation, an empty QString for a file dialog,
// nullopt for a font, colour or input dialog.
template <typename T> T take(std::deque<T>& queue, T cancel, const char* asked, const QString& detail) {
    if (queue.empty()) {
        ADD_FAILURE() << "unscripted " << asked << ": " << detail.toStdString();
        return cancel;
    }
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

TestPrompter::~TestPrompter() {
    EXPECT_TRUE(allAnswersTaken()) << "answers left for questions never asked: " << confirmAnswers.size()
                                   << " confirmations, " << openFileNames.size() << " file names to open, "
                                   << saveFileNames.size() << " to save, " << fonts.size() << " fonts, "
                                   << colours.size() << " colours, " << inputs.size() << " inputs";
}

bool TestPrompter::allAnswersTaken() const {
    return confirmAnswers.empty() && openFileNames.empty() && saveFileNames.empty() && fonts.empty() &&
           colours.empty() && inputs.empty() && unsavedAnswers.empty();
}

void TestPrompter::information(Tone tone, const QString& text) {
    // said keeps every message in order, with kind, tone, text, caption, icon and subject; fields
    // a kind does not use stay empty.
    said.push_back({Kind::Information, tone, text, {}, Icon::None, {}});
    showing();
}

bool TestPrompter::confirm(Tone tone, const QString& text, const QString& subject) {
    said.push_back({Kind::Confirm, tone, text, {}, Icon::None, subject});
    showing();
    return take(confirmAnswers, false, "question", text);
}

void TestPrompter::message(const QString& caption, const QString& text, Icon icon) {
    said.push_back({Kind::Message, Tone::Information, text, caption, icon, {}});
    showing();
}

ui::Prompter::Unsaved TestPrompter::unsavedChanges(const QString& text) {
    said.push_back({Kind::Unsaved, Tone::Information, text, {}, Icon::None, {}});
    showing();
    // Unscripted, the author discards, as moving on did before the question existed.
    if (unsavedAnswers.empty())
        return Unsaved::Discard;
    // The queue is known not to be empty here, so take never reports a failure.
    return take(unsavedAnswers, Unsaved::Discard, "unsaved-changes question", text);
}

void TestPrompter::showing() {
    if (whileShowing)
        whileShowing();
}

QString TestPrompter::openFileName(const QString& caption, const QString& filter) {
    // The filter is recorded even when no file name is scripted, so a test can still check it.
    fileFilters << filter;
    return take(openFileNames, QString(), "file dialog", caption);
}

QString TestPrompter::saveFileName(const QString& caption, const QString& filter) {
    fileFilters << filter;
    return take(saveFileNames, QString(), "file dialog", caption);
}

std::optional<QFont> TestPrompter::font(const QFont& initial) {
    // nullopt means the dialog was cancelled; the failure message shows the initial font's
    // description.
    return take(fonts, std::optional<QFont>(), "font dialog", initial.toString());
}

std::optional<QColor> TestPrompter::colour(const QColor& initial) {
    return take(colours, std::optional<QColor>(), "colour dialog", initial.name());
}

// Only the caption is used, for the failure message; the other two arguments are ignored.
std::optional<QString> TestPrompter::inputText(const QString& caption, const QString&, const QString&) {
    return take(inputs, std::optional<QString>(), "input dialog", caption);
}

bool TestPrompter::openDocument(const QString& path) {
    openedDocuments << path;
    // openDocument and startProgram return the results the test sets, while openLink always
    // reports success.
    return openDocumentResult;
}

bool TestPrompter::openLink(const QString& address) {
    openedLinks << address;
    return true;
}

bool TestPrompter::startProgram(const QString& program) {
    startedPrograms << program;
    return startProgramResult;
}

bool TestPrompter::saidText(const QString& text) const {
    // Matches the whole text exactly, not a part of it.
    for (const auto& s : said)
        if (s.text == text)
            return true;
    return false;
}

void TestPrompter::clear() {
    // Clears only the records; the answer queues and the configured results stay as they are.
    said.clear();
    fileFilters.clear();
    openedDocuments.clear();
    openedLinks.clear();
    startedPrograms.clear();
}

} // namespace inkhaven::testing
