/*
 * Binds a plain-text box to one text column of a table view's current row. refresh copies the
 * stored value into the box whenever the row changes or the view resets; authorChanged writes each
 * edit back only while the text reads as a tree, and otherwise sets unwritten_; checkWritten names
 * the first bad line when the author leaves the box. The shared Filling guard keeps refresh and
 * authorChanged from setting each other off, since setPlainText emits textChanged.
 */
#include "custom/treetextbox.h"

#include "custom/treetextcheck.h"
#include "store/tableview.h"
#include "ui/notices.h"
#include "ui/prompter.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

namespace inkhaven::custom {

TreeTextBox::TreeTextBox(QPlainTextEdit* box, store::TableView& view, const QString& column, const QString& treeName,
                         ui::Prompter& prompter)
    : QObject(box), box_(box), view_(view), column_(column), treeName_(treeName), prompter_(prompter) {
    // Without wrapping, each line on screen is one line of the text, so the line number in a
    // message matches what the author sees.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->installEventFilter(this);
    connect(box, &QPlainTextEdit::textChanged, this, &TreeTextBox::authorChanged);
    connect(&view, &store::TableView::currentRowChanged, this, &TreeTextBox::refresh);
    connect(&view, &store::TableView::resetDone, this, &TreeTextBox::refresh);
    refresh();
}

void TreeTextBox::refresh() {
    // A refresh that arrives while a fill is under way is ignored.
    if (!box_ || filling_.active())
        return;
    const ui::Filling::Scope filling(filling_);
    // Loading from the row discards any unwritten state.
    unwritten_ = false;
    // With the view closed, or no current row (-1), the box is cleared.
    const QString text = view_.isOpen() && view_.currentRow() >= 0 ? view_.text(column_) : QString();
    // Comparing first avoids resetting the box, and with it the caret and undo history, when the
    // text has not changed.
    if (box_->toPlainText() != text)
        box_->setPlainText(text);
}

void TreeTextBox::authorChanged() {
    if (filling_.active() || !box_)
        return;
    // The scope keeps any refresh set off while the value is written from replacing the text being
    // typed.
    const ui::Filling::Scope filling(filling_);
    const QString text = box_->toPlainText();
    // A text that does not read is kept back; one the view refuses has been said by the view.
    unwritten_ = treeTextProblem(text).has_value() || !view_.isOpen() || view_.currentRow() < 0 ||
                 !view_.setValue(column_, text);
}

bool TreeTextBox::checkWritten() {
    if (!unwritten_ || !box_)
        return true;
    // The text is parsed again because unwritten_ is also set when the view refused a value that
    // reads as a tree.
    const std::optional<TreeTextProblem> problem = treeTextProblem(box_->toPlainText());
    if (!problem)
        return true;
    prompter_.information(ui::Prompter::Tone::Refusal,
                          QStringLiteral("Line %1 of the %2 cannot be read: %3. The text is not stored until "
                                         "that line is corrected.")
                              .arg(problem->line)
                              .arg(treeName_, problem->error));
    return false;
}

bool TreeTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::FocusOut) {
        // Only when the author moves on; a message box taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as a popup or a switch to another window, skip the check.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            checkWritten();
    }
    // The event is passed on, so the box still loses the focus as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace inkhaven::custom
