#include "app/widgetprompter.h"

#include "app/messagedialog.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace inkhaven::app {
namespace {
void centreOnDesktop(QWidget* dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog->move(area.center() - dialog->rect().center());
    }
}
} // namespace

WidgetPrompter::WidgetPrompter(QWidget* parent) : parent_(parent) {}

WidgetPrompter::~WidgetPrompter() {
    // Without a parent the dialogs are ours to delete; with one, the parent owns them.
    if (!parent_) {
        delete informationBox_;
        delete confirmationBox_;
    }
}

MessageDialog& WidgetPrompter::informationBox() {
    if (!informationBox_)
        informationBox_ = new MessageDialog(MessageDialog::Kind::Information, parent_);
    return *informationBox_;
}

MessageDialog& WidgetPrompter::confirmationBox() {
    if (!confirmationBox_)
        confirmationBox_ = new MessageDialog(MessageDialog::Kind::Confirmation, parent_);
    return *confirmationBox_;
}

void WidgetPrompter::information(Tone tone, const QString& text) {
    MessageDialog& box = informationBox();
    box.setMessage(tone, text);
    centreOnDesktop(&box);
    box.exec();
}

bool WidgetPrompter::confirm(Tone tone, const QString& text, const QString& subject) {
    MessageDialog& box = confirmationBox();
    box.setMessage(tone, text, subject);
    centreOnDesktop(&box);
    return box.exec() == QDialog::Accepted;
}

void WidgetPrompter::message(const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Error         ? QMessageBox::Critical
                    : icon == Icon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok, parent_);
    prepareMessageBox(box);
    box.exec();
}

void prepareMessageBox(QMessageBox& box) {
    // A screen reader announces the box by its caption and reads the message as its text.
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(box.text());
    // A short message would make the box narrower than its caption, which the window frame then
    // cuts; the box sizes itself to its layout, so the caption's room goes into the layout.
    const int titleRoom = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

ui::Prompter::Unsaved WidgetPrompter::unsavedChanges(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Inkhaven"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button stay where the author is.
    box.setEscapeButton(QMessageBox::Cancel);
    prepareMessageBox(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Unsaved::Save;
    case QMessageBox::Discard:
        return Unsaved::Discard;
    default:
        return Unsaved::Stay;
    }
}

QString WidgetPrompter::openFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, QString(), filter);
}

QString WidgetPrompter::saveFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, caption, QString(), filter);
}

std::optional<QFont> WidgetPrompter::font(const QFont& initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent_);
    return ok ? std::optional<QFont>(chosen) : std::nullopt;
}

std::optional<QColor> WidgetPrompter::colour(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent_);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

std::optional<QString> WidgetPrompter::inputText(const QString& caption, const QString& label, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, caption, label, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

bool WidgetPrompter::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool WidgetPrompter::openLink(const QString& address) {
    // "www.example.org" becomes an http address; a text that makes no address opens nothing.
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool WidgetPrompter::startProgram(const QString& program) { return QProcess::startDetached(program, {}); }

} // namespace inkhaven::app
