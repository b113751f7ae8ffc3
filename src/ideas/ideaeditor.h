#pragma once

#include "ideas/rtfreader.h"

#include <QTextEdit>

#include <functional>

namespace inkhaven::ideas {

// The rich-text editor of an idea's body. It shows a body stored as RTF and gives it back as
// RTF, marks the web addresses in the text as links (on screen only: marking is no change to the
// body), opens a link when it is clicked with the left or the right button (pressed and released
// on the same link), and pastes pictures as they were given: PNG and JPEG bytes are kept, never
// encoded again.
//
// A body of several megabytes opens without holding the window: it is read into a document of
// its own that the editor then takes over and lays out a piece at a time between events, and
// only the paragraphs on screen are searched for web addresses.
class IdeaEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit IdeaEditor(QWidget* parent = nullptr);

    // Shows a stored body in place of the one shown; what it says about the reading is kept.
    void showBody(const QString& rtf);
    void clearBody();
    // The body as RTF, as it is to be stored.
    QString body() const;
    // The last shown body was read whole (see RtfReadResult::whole()).
    bool isWhole() const { return whole_; }
    // The author changed the body (text, format or pictures) since it was shown or marked stored.
    bool isChangedByAuthor() const;
    void markStored();

    // The link at a point of the viewport: a marked web address or a link the body holds.
    QString linkAt(const QPoint& viewportPoint) const;

Q_SIGNALS:
    // The body changed in the author's hands for the first time since it was shown or stored.
    void changedByAuthor();
    void linkClicked(const QString& address);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void replaceBody(const std::function<void(QTextDocument&)>& fill);
    void markAddressesOnScreen();

    QColor linkColour_;
    bool whole_ = true;
    bool showing_ = false;
    QString pressedLink_;
};

} // namespace inkhaven::ideas
