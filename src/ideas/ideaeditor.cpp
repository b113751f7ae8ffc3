#include "ideas/ideaeditor.h"

#include "ideas/pictures.h"
#include "ideas/rtfwriter.h"
#include "ideas/webaddress.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace inkhaven::ideas {
namespace {

// The MIME types under which a picture's own bytes travel, in the order they are preferred.
const char* const pictureTypes[] = {"image/png", "image/jpeg"};

// Marks web addresses in the layout only, so the body itself never changes by being looked at.
class WebAddressMarker : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    void setLinkColour(const QColor& colour) { format_.setForeground(colour); }

protected:
    void highlightBlock(const QString& text) override {
        for (const TextSpan& span : webAddresses(text))
            setFormat(int(span.start), int(span.length), format_);
    }

private:
    QTextCharFormat format_ = [] {
        QTextCharFormat format;
        format.setFontUnderline(true);
        return format;
    }();
};

bool hasOnlyPicture(const QMimeData* source) {
    // A picture copied from a web page comes with a bit of HTML pointing at it; a selection of
    // text from a word processor may come with a picture of itself. Text decides.
    return source->hasImage() && source->text().trimmed().isEmpty();
}

} // namespace

IdeaEditor::IdeaEditor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(true);
    auto* marker = new WebAddressMarker(document());
    marker->setLinkColour(palette().color(QPalette::Link));
    links_ = marker;
    viewport()->setMouseTracking(true);
    connect(document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (changed && !showing_)
            Q_EMIT changedByAuthor();
    });
}

void IdeaEditor::replaceBody(const std::function<void()>& fill) {
    showing_ = true;
    fill();
    document()->setModified(false);
    // The view starts at the top of the body, with the caret there.
    moveCursor(QTextCursor::Start);
    showing_ = false;
}

void IdeaEditor::showBody(const QString& rtf) {
    replaceBody([&] { whole_ = readRtf(QStringView(rtf), *document()).whole(); });
}

void IdeaEditor::clearBody() {
    replaceBody([&] {
        document()->clear();
        // The format the caret had in the last body is not the new body's.
        setCurrentCharFormat(QTextCharFormat());
        whole_ = true;
    });
}

QString IdeaEditor::body() const { return toRtf(*document()); }

bool IdeaEditor::isChangedByAuthor() const { return document()->isModified(); }

void IdeaEditor::markStored() { document()->setModified(false); }

QString IdeaEditor::linkAt(const QPoint& viewportPoint) const {
    const QPoint inDocument =
        viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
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
