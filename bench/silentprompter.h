/*
 * Gives benchmarks a prompter that never waits on the user, so pages can run their commands
 * unattended.
 */
#pragma once

#include "ui/prompter.h"

namespace inkhaven::bench {

// Benchmarks show no dialog: questions get a fixed answer, everything else is cancelled.
class SilentPrompter : public ui::Prompter {
public:
    // The answer every confirm call gets, chosen by the benchmark: true lets a confirmed action
    // such as a deletion go ahead.
    explicit SilentPrompter(bool confirmAnswer) : confirmAnswer_(confirmAnswer) {}
    void information(Tone, const QString&) override {}
    bool confirm(Tone, const QString&, const QString&) override { return confirmAnswer_; }
    void message(const QString&, const QString&, Icon) override {}
    // Unsaved changes are always discarded.
    Unsaved unsavedChanges(const QString&) override { return Unsaved::Discard; }
    // Both file dialogs return an empty name.
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    std::optional<QFont> font(const QFont&) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor&) override { return std::nullopt; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool openDocument(const QString&) override { return false; }
    bool openLink(const QString&) override { return false; }
    bool startProgram(const QString&) override { return false; }

private:
    bool confirmAnswer_;
};

} // namespace inkhaven::bench
