#include "support/testprompter.h"

namespace inkhaven::testing {
namespace {
template <typename T> T take(std::deque<T>& queue, T fallback) {
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

void TestPrompter::information(Tone tone, const QString& text) {
    said.push_back({Kind::Information, tone, text, {}});
    showing();
}

bool TestPrompter::confirm(Tone tone, const QString& text) {
    said.push_back({Kind::Confirm, tone, text, {}});
    showing();
    return take(confirmAnswers, true);
}

void TestPrompter::message(const QString& caption, const QString& text, Icon icon) {
    said.push_back({Kind::Message, Tone::Information, text, caption, icon});
    showing();
}

ui::Prompter::Unsaved TestPrompter::unsavedChanges(const QString& text) {
    said.push_back({Kind::Unsaved, Tone::Information, text, {}});
    showing();
    return take(unsavedAnswers, Unsaved::Discard);
}

void TestPrompter::showing() {
    if (whileShowing)
        whileShowing();
}

QString TestPrompter::openFileName(const QString&, const QString& filter) {
    fileFilters << filter;
    return take(openFileNames, QString());
}

QString TestPrompter::saveFileName(const QString&, const QString& filter) {
    fileFilters << filter;
    return take(saveFileNames, QString());
}

std::optional<QFont> TestPrompter::font(const QFont&) { return take(fonts, std::optional<QFont>()); }

std::optional<QColor> TestPrompter::colour(const QColor&) { return take(colours, std::optional<QColor>()); }

std::optional<QString> TestPrompter::inputText(const QString&, const QString&, const QString&) {
    return take(inputs, std::optional<QString>());
}

bool TestPrompter::openDocument(const QString& path) {
    openedDocuments << path;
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
    for (const auto& s : said)
        if (s.text == text)
            return true;
    return false;
}

void TestPrompter::clear() {
    said.clear();
    fileFilters.clear();
    openedDocuments.clear();
    openedLinks.clear();
    startedPrograms.clear();
}

} // namespace inkhaven::testing
