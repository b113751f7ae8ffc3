#pragma once

#include "ideas/ideaeditor.h"
#include "support/recordpagedriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace inkhaven::testing {

// The main window on the Ideas page, with what its tests share.
class IdeasWindow : public WindowFixture {
public:
    qint64 category(const QString& name);
    // An idea stored straight into the database; the body is RTF (or any text).
    qint64 idea(const QString& title, const QString& category, const QVariantMap& more = {});

    void showIdeasPage() { showPage(QStringLiteral("TabSheet13")); }
    QComboBox* categoryBox() { return find<QComboBox>(QStringLiteral("IdeaCategory")); }
    QListView* list() { return find<QListView>(QStringLiteral("IdeaList")); }
    QLineEdit* title() { return find<QLineEdit>(QStringLiteral("IdeaTitle")); }
    QLabel* created() { return find<QLabel>(QStringLiteral("IdeaDateTime")); }
    ideas::IdeaEditor* body() { return find<ideas::IdeaEditor>(QStringLiteral("IdeaBody")); }
    QComboBox* sortBox() { return find<QComboBox>(QStringLiteral("IdeaSort")); }

    // The titles the list shows, top to bottom.
    QStringList listed();
    // The category box's items.
    QStringList categoryItems();
    // Chooses an item of a drop-down from its open list, as the author does.
    void choose(QComboBox* box, const QString& item);
    // Enters the body and types at its end.
    void typeIntoBody(const QString& text);

    QString stored(qint64 idea, const QString& column);
    // The stored body as plain text, read as the page reads it.
    QString storedBodyText(qint64 idea);
};

} // namespace inkhaven::testing
