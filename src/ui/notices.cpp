/*
 * Thin wrappers that send each notice through the Prompter, so tests can answer it: errors go to
 * the error box, a missing book or row to a plain box captioned with the program's name, and
 * copied record text through the scratch area to the clipboard.
 */
#include "ui/notices.h"

#include "ui/page.h"
#include "ui/prompter.h"
#include "ui/scratcharea.h"
#include "ui/texts.h"

#include <QGuiApplication>

namespace inkhaven::ui {

void showError(Prompter& prompter, const QString& text) { prompter.message(texts::error, text, Prompter::Icon::Error); }

void showRecordEmpty(Prompter& prompter) { showError(prompter, texts::recordEmpty); }

void showNoBookCreated(Prompter& prompter) {
    prompter.message(QGuiApplication::applicationDisplayName(), texts::noBookCreated, Prompter::Icon::None);
}

void showNotFound(Prompter& prompter) {
    prompter.message(QGuiApplication::applicationDisplayName(), texts::notFound, Prompter::Icon::None);
}

void copyRecordText(PageContext& context, const QString& text) {
    context.scratch.copyToClipboard(text);
    context.prompter.information(Prompter::Tone::Information, texts::recordCopied);
}

} // namespace inkhaven::ui
