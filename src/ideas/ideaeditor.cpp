#include "ideas/ideaeditor.h"

#include "ideas/pictures.h"
#include "ideas/rtfwriter.h"
#include "ideas/webaddress.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

namespace inkhaven::ideas {
namespace {

// The MIME types under which a picture's own bytes travel, in the order they are preferred.
const char* const pictureTypes[] = {"image/png", "image/jpeg"};

bool hasOnlyPicture(const QMimeData* source) {
    // A picture copied from a web page comes with a bit of HTML pointing at it; a selection of
    // text from a word processor may come with a picture of itself. Text decides.
    return source->hasImage() && source->text().trimmed().isEmpty();
}

} // namespace

IdeaEditor::IdeaEditor(QWidget* parent) : QTextEdit(parent), linkColour_(palette().color(QPalette::Link)) {
    setAcceptRichText(true);
    setTabChangesFocus(true);
    viewport()->setMouseTracking(true);
    replaceBody([](QTextDocument&) {});
}

void IdeaEditor::replaceBody(const std::function<void(QTextDocument&)>& fill) {
    // Content put into a document that an editor shows is laid out at once, all of it; a new
    // document that the editor takes over is laid out a piece at a time between events.
    auto* body = new QTextDocument(this);
    // The editor deletes a document it made itself when it takes another; ours go here.
    const QPointer<QTextDocument> old = document();
    body->setDefaultFont(old->defaultFont());
    body->setDefaultTextOption(old->defaultTextOption());
    body->setDocumentMargin(old->documentMargin());
    fill(*body);
    body->setModified(false);
    showing_ = true;
    setDocument(body);
    if (old && old->parent() == this)
        delete old.data();
    connect(body, &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (changed && !showing_)
            Q_EMIT changedByAuthor();
    });
    // The caret starts at the top, with the format of the text there.
    moveCursor(QTextCursor::Start);
    showing_ = false;
}

void IdeaEditor::showBody(const QString& rtf) {
    replaceBody([&](QTextDocument& body) { whole_ = readRtf(QStringView(rtf), body).whole(); });
}

void IdeaEditor::clearBody() {
    replaceBody([&](QTextDocument&) { whole_ = true; });
}

void IdeaEditor::paintEvent(QPaintEvent* event) {
    markAddressesOnScreen();
    QTextEdit::paintEvent(event);
}

void IdeaEditor::markAddressesOnScreen() {
    // A paragraph is searched again only after it changed: its revision is kept as its state.
    QTextCharFormat link;
    link.setForeground(linkColour_);
    link.setFontUnderline(true);
    const QTextBlock last = cursorForPosition(viewport()->rect().bottomRight()).block();
    for (QTextBlock block = cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        if (block.userState() != block.revision()) {
            QList<QTextLayout::FormatRange> marks;
            for (const TextSpan& span : webAddresses(block.text()))
                marks.append({int(span.start), int(span.length), link});
            QTextLayout* layout = block.layout();
            if (layout && layout->formats() != marks) {
                layout->setFormats(marks);
                document()->markContentsDirty(block.position(), block.length());
            }
            block.setUserState(block.revision());
        }
        if (block == last)
            break;
    }
}

QString IdeaEditor::body() const { return toRtf(*document()); }

bool IdeaEditor::isChangedByAuthor() const { return document()->isModified(); }

void IdeaEditor::markStored() { document()->setModified(false); }

QString IdeaEditor::linkAt(const QPoint& viewportPoint) const {
    const QPoint inDocument = viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (position < 0)
        return QString();
    const QString anchor = anchorAt(viewportPoint);
    if (!anchor.isEmpty())
        return anchor;
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const qsizetype offset = position - block.position();
    for (const TextSpan& span : webAddresses(text))
        if (offset >= span.start && offset < span.start + span.length)
            return text.mid(span.start, span.length);
    return QString();
}

bool IdeaEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void IdeaEditor::insertFromMimeData(const QMimeData* source) {
    if (!hasOnlyPicture(source)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    for (const char* type : pictureTypes) {
        const QByteArray bytes = source->data(QString::fromLatin1(type));
        if (pictureFormatOf(bytes) && insertPicture(cursor, bytes)) {
            setTextCursor(cursor);
            return;
        }
    }
    if (insertPicture(cursor, qvariant_cast<QImage>(source->imageData())))
        setTextCursor(cursor);
}

void IdeaEditor::mousePressEvent(QMouseEvent* event) {
    pressedLink_.clear();
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        pressedLink_ = linkAt(event->position().toPoint());
    QTextEdit::mousePressEvent(event);
}

void IdeaEditor::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    viewport()->setCursor(linkAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void IdeaEditor::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QString link = pressedLink_;
    pressedLink_.clear();
    // A selection dragged across a link is no click on it.
    if (!link.isEmpty() && !textCursor().hasSelection() && linkAt(event->position().toPoint()) == link)
        Q_EMIT linkClicked(link);
}

void IdeaEditor::contextMenuEvent(QContextMenuEvent* event) {
    // The right button on a link opens the link instead of the menu.
    if (event->reason() == QContextMenuEvent::Mouse && !linkAt(event->pos()).isEmpty()) {
        event->accept();
        return;
    }
    QTextEdit::contextMenuEvent(event);
}

} // namespace inkhaven::ideas
