/*
 * Keeps the chosen fonts and colours of each group and pushes them onto widgets. applyAppearance
 * registers a page and applies the list and caption groups to it. Each setter stores its part and
 * reapplies its group to every registered page still alive, while setWindow and the Edits setters
 * change only the window's own font and palette. Pages are held by QPointer, so a destroyed page
 * drops out. Controls are looked up again by findChildren at each apply, so controls added to a
 * page later are reached at the next change, and a part not chosen yet is an empty optional that
 * is left alone.
 */
#include "ui/appearance.h"

#include <QAbstractItemView>
#include <QLabel>

namespace inkhaven::ui {
namespace {

// The dynamic property names that markAsValue and markAsRecordList set and that captionLabels and
// recordLists read.
constexpr const char* valueLabelProperty = "inkhavenValueLabel";
constexpr const char* recordListProperty = "inkhavenRecordList";

// Copies the widget's palette, changes one role and sets the palette back, so the widget's other
// roles are kept.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

void Appearance::setWindow(QWidget* window) {
    window_ = window;
    applyWindow();
}

void Appearance::applyAppearance(QWidget* page) {
    if (!page)
        return;
    // Dead pages are dropped before the check so the list does not fill with null pointers; a page
    // given twice is registered once but still gets the look again.
    pages_.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
    if (!pages_.contains(page))
        pages_ << page;
    applyLists(page);
    applyCaptions(page);
}

template <typename Apply> void Appearance::forEachPage(Apply apply) {
    for (const QPointer<QWidget>& page : pages_)
        if (page)
            apply(page.data());
}

// Each setter replaces only its own parts of a group and reapplies that group to all live pages;
// the group's other parts keep their earlier choice or stay unset.
void Appearance::setSelectorsFont(const QFont& font, const QColor& text) {
    lists_.font = font;
    lists_.text = text;
    forEachPage([this](QWidget* page) { applyLists(page); });
}

void Appearance::setSelectorsTextColour(const QColor& text) {
    lists_.text = text;
    forEachPage([this](QWidget* page) { applyLists(page); });
}

void Appearance::setSelectionColour(const QColor& colour) {
    lists_.selection = colour;
    forEachPage([this](QWidget* page) { applyLists(page); });
}

void Appearance::setGridColour(const QColor& colour) {
    lists_.background = colour;
    forEachPage([this](QWidget* page) { applyLists(page); });
}

void Appearance::setLabelsFont(const QFont& font, const QColor& text) {
    captions_.font = font;
    captions_.text = text;
    forEachPage([this](QWidget* page) { applyCaptions(page); });
}

void Appearance::setLabelsColour(const QColor& text) {
    captions_.text = text;
    forEachPage([this](QWidget* page) { applyCaptions(page); });
}

// The Edits group goes to the window only, never to a page directly; the pages' controls take it
// through Qt's font and palette propagation.
void Appearance::setEditsFont(const QFont& font) {
    windowFont_ = font;
    applyWindow();
}

void Appearance::setEditsColour(const QColor& text) {
    windowText_ = text;
    applyWindow();
}

// Searches every QLabel below the page, at any depth, and leaves out marked value labels and
// labels showing a pixmap; a label with neither counts as a caption even with empty text.
QList<QLabel*> Appearance::captionLabels(const QWidget* page) {
    QList<QLabel*> captions;
    if (!page)
        return captions;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // A label that shows a picture, or a record's value, is no caption.
        if (label->property(valueLabelProperty).toBool() || !label->pixmap().isNull())
            continue;
        captions << label;
    }
    return captions;
}

// Only lists carrying the record-list property are returned, so other item views on the page keep
// the desktop's look.
QList<QAbstractItemView*> Appearance::recordLists(const QWidget* page) {
    QList<QAbstractItemView*> lists;
    if (!page)
        return lists;
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
        if (view->property(recordListProperty).toBool())
            lists << view;
    return lists;
}

void Appearance::markAsValue(QLabel* label) { label->setProperty(valueLabelProperty, true); }

void Appearance::markAsRecordList(QAbstractItemView* list) { list->setProperty(recordListProperty, true); }

void Appearance::applyLists(const QWidget* page) const {
    for (QAbstractItemView* list : recordLists(page)) {
        if (lists_.font)
            list->setFont(*lists_.font);
        if (lists_.text)
            setColour(list, QPalette::Text, *lists_.text);
        if (lists_.selection)
            setColour(list, QPalette::Highlight, *lists_.selection);
        if (lists_.background)
            setColour(list, QPalette::Base, *lists_.background);
    }
}

void Appearance::applyCaptions(const QWidget* page) const {
    for (QLabel* label : captionLabels(page)) {
        if (captions_.font)
            label->setFont(*captions_.font);
        if (captions_.text)
            setColour(label, QPalette::WindowText, *captions_.text);
    }
}

// Does nothing before setWindow or after the window is destroyed; a font or colour chosen earlier
// stays stored and is applied by a later setWindow.
void Appearance::applyWindow() const {
    if (!window_)
        return;
    if (windowFont_)
        window_->setFont(*windowFont_);
    // The colour goes to both WindowText, which labels read, and Text, which edits and lists read.
    if (windowText_) {
        QPalette palette = window_->palette();
        palette.setColor(QPalette::WindowText, *windowText_);
        palette.setColor(QPalette::Text, *windowText_);
        window_->setPalette(palette);
    }
}

} // namespace inkhaven::ui
