#pragma once

#include <QObject>

class QAction;
class QTextCharFormat;

namespace inkhaven::ui {
class Prompter;
}

namespace inkhaven::ideas {

class IdeaEditor;

// The buttons of the idea formatting toolbar, from left to right.
struct FormatActions {
    QAction* italic = nullptr;
    QAction* underline = nullptr;
    QAction* bold = nullptr;
    QAction* alignLeft = nullptr;
    QAction* alignCentre = nullptr;
    QAction* alignRight = nullptr;
    QAction* characterMap = nullptr;
    QAction* textColour = nullptr;
    QAction* font = nullptr;
    QAction* textBackground = nullptr;
    QAction* insertImage = nullptr;
};

// Runs the formatting toolbar over the editor: each button acts on the selection (or at the
// caret), and the six toggles show the style of the selection and the alignment of its paragraph.
class FormatBar : public QObject {
    Q_OBJECT
public:
    FormatBar(IdeaEditor* editor, const FormatActions& actions, ui::Prompter& prompter);

    // Sets the toggles from the selection: a style is down when all of the selection has it.
    void followSelection();

private:
    void setStyle(QAction* action, void (*apply)(QTextCharFormat&, bool));
    void align(Qt::Alignment alignment);
    void chooseTextColour();
    void chooseFont();
    void chooseTextBackground();
    void insertImage();
    void startCharacterMap();

    IdeaEditor* editor_;
    FormatActions actions_;
    ui::Prompter& prompter_;
};

} // namespace inkhaven::ideas
