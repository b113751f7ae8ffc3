#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace inkhaven::ui {

// The fonts and colours the author chose for the main window, applied to the window and to
// every page it is given, also to pages built after a choice was made. Three groups:
// - the record lists (any list a RecordList runs): font, text, selection and background colours;
// - the captions: every label of a page that shows text, unless marked as a shown value;
// - the window's own font and text colour, which every other control takes from it.
// Until a group is chosen its controls keep the desktop's look.
class Appearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The window whose font the Edits group sets.
    void setWindow(QWidget* window);
    // Gives a page the chosen look now and whenever a choice changes. The main window calls this
    // for every page when it is built.
    void applyAppearance(QWidget* page);

    void setSelectorsFont(const QFont& font, const QColor& text);
    void setSelectorsTextColour(const QColor& text);
    void setSelectionColour(const QColor& colour);
    void setGridColour(const QColor& colour);
    void setLabelsFont(const QFont& font, const QColor& text);
    void setLabelsColour(const QColor& text);
    void setEditsFont(const QFont& font);
    void setEditsColour(const QColor& text);

    // What the groups look like now (nothing for a part not chosen yet).
    struct Lists {
        std::optional<QFont> font;
        std::optional<QColor> text, selection, background;
    };
    struct Captions {
        std::optional<QFont> font;
        std::optional<QColor> text;
    };
    const Lists& lists() const { return lists_; }
    const Captions& captions() const { return captions_; }

    // The controls of a page the groups reach.
    static QList<QLabel*> captionLabels(const QWidget* page);
    static QList<QAbstractItemView*> recordLists(const QWidget* page);
    // Marks a label that shows a record's value rather than a caption (in a .ui file: the
    // dynamic property inkhavenValueLabel set to true).
    static void markAsValue(QLabel* label);
    // Marks a list as a record list (RecordList does so for its list).
    static void markAsRecordList(QAbstractItemView* list);

private:
    void applyLists(const QWidget* page) const;
    void applyCaptions(const QWidget* page) const;
    void applyWindow() const;
    template <typename Apply> void forEachPage(Apply apply);

    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> pages_;
    Lists lists_;
    Captions captions_;
    std::optional<QFont> windowFont_;
    std::optional<QColor> windowText_;
};

} // namespace inkhaven::ui
