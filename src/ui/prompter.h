#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace inkhaven::ui {

// Every message box, dialog and hand-over to the desktop goes through this, so that tests
// answer it without a modal window.
class Prompter {
public:
    // Red text for refusals and errors, blue for information, success and questions.
    enum class Tone { Refusal, Information };
    enum class Icon { None, Information, Error };

    virtual ~Prompter() = default;

    // The information box: coloured text and one OK button.
    virtual void information(Tone tone, const QString& text) = 0;
    // The confirmation box: true only on OK. subject names what the question is about (the record
    // to be deleted, say) for a screen reader; the box shows only text.
    virtual bool confirm(Tone tone, const QString& text, const QString& subject = QString()) = 0;
    // The system's plain message box with one OK button.
    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // Changes that would be lost: store them, drop them, or stay where the author is (the move
    // or the close that would lose them does not happen).
    enum class Unsaved { Save, Discard, Stay };
    virtual Unsaved unsavedChanges(const QString& text) = 0;

    // File dialogs answer an empty text when cancelled. filter is Qt's "Name (*.a *.b)" form.
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& filter) = 0;
    virtual std::optional<QFont> font(const QFont& initial) = 0;
    virtual std::optional<QColor> colour(const QColor& initial) = 0;
    virtual std::optional<QString> inputText(const QString& caption, const QString& label, const QString& initial) = 0;

    // Hands a file to the desktop to open with its associated program; false if that failed.
    virtual bool openDocument(const QString& path) = 0;
    // Opens a link (a web address as written, "www.example.org" included) with the desktop's
    // program for it; false if that failed.
    virtual bool openLink(const QString& address) = 0;
    // Starts a program of the desktop without waiting for it; false if it could not be started.
    virtual bool startProgram(const QString& program) = 0;
};

} // namespace inkhaven::ui
