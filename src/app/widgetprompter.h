#pragma once

#include "ui/prompter.h"

class QMessageBox;
class QWidget;

namespace inkhaven::app {

class MessageDialog;

// The prompter that shows real windows.
class WidgetPrompter : public ui::Prompter {
public:
    explicit WidgetPrompter(QWidget* parent = nullptr);
    ~WidgetPrompter() override;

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

private:
    // The two boxes, made when first shown: most sessions show neither.
    MessageDialog& informationBox();
    MessageDialog& confirmationBox();

    QWidget* parent_;
    MessageDialog* informationBox_ = nullptr;
    MessageDialog* confirmationBox_ = nullptr;
};

// Names a plain message box for a screen reader and makes it wide enough for its caption.
void prepareMessageBox(QMessageBox& box);

} // namespace inkhaven::app
