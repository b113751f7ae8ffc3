/*
 * Test helpers for the Ideas page: rows are written straight into the fixture's database, widgets
 * are read back as plain lists of strings, and drop-downs and the body editor are driven by
 * simulated mouse and key input. Values stored for an idea are read back by its index, so they can
 * be compared with what the page shows.
 */
#include "ideaswindow.h"

#include "ideas/plaintext.h"
#include "ideas/rtfreader.h"

#include <QAbstractItemView>
#include <QTextDocument>

namespace inkhaven::testing {

qint64 IdeasWindow::category(const QString& name) {
    return fixture().insert(QStringLiteral("idea_category"), {{QStringLiteral("category"), name}});
}

qint64 IdeasWindow::idea(const QString& title, const QString& category, const QVariantMap& more) {
    // Values in more are kept, but a Title or category among them is overwritten by the arguments.
    QVariantMap values = more;
    values.insert(QStringLiteral("Title"), title);
    values.insert(QStringLiteral("category"), category);
    return fixture().insert(QStringLiteral("Ideas"), values);
}

QStringList IdeasWindow::listed() {
    QStringList titles;
    const QAbstractItemModel* model = list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row, 0).data().toString();
    return titles;
}

QStringList IdeasWindow::categoryItems() {
    QStringList items;
    for (int i = 0; i < categoryBox()->count(); ++i)
        items << categoryBox()->itemText(i);
    return items;
}

void IdeasWindow::choose(QComboBox* box, const QString& item) {
    ASSERT_NE(box, nullptr);
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << "no item " << item.toStdString();
    // The item is clicked in the opened popup rather than set by index, so the choice goes through
    // the same path a user's click takes; the popup must be exposed before its item rectangles can
    // be clicked.
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex entry = view->model()->index(index, 0);
    // Scrolling first keeps the entry inside the viewport, so the centre of its visual rectangle
    // is a point that can be clicked.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
}

void IdeasWindow::typeIntoBody(const QString& text) {
    enter(body());
    body()->moveCursor(QTextCursor::End);
    QTest::keyClicks(body(), text);
}

QString IdeasWindow::stored(qint64 idea, const QString& column) {
    // The column name is put into the query text in double quotes because only values can be
    // bound; the idea's index is bound as a parameter.
    return fixture().value(QStringLiteral("SELECT \"%1\" FROM Ideas WHERE idx = ?").arg(column), {idea}).toString();
}

QString IdeasWindow::storedBodyText(qint64 idea) {
    // A throwaway document: readRtf fills it from the stored Des column and plainText turns it
    // into a string that can be compared.
    QTextDocument document;
    ideas::readRtf(QStringView(stored(idea, QStringLiteral("Des"))), document);
    return ideas::plainText(document);
}

} // namespace inkhaven::testing
