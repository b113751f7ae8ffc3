#pragma once

#include <QObject>

namespace inkhaven::ui {

// The steps of selecting or saving a book that belong to other pages. The Book page emits
// them in its order; the pages that own the steps connect to them.
class BookEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // Recount the character statistics and let the schedule chart re-read its data.
    void statisticsRecount();
    // Rebuild the plot tree and the chapter and scene tree from the current book's tree texts.
    void treesRebuild();
    // The current book was shown (selection finished); pages that show book data may follow.
    void bookShown();
};

} // namespace inkhaven::ui
