/*
 * Wires the word-count requests of the Book page and the Chapter/Scene page to one shared press
 * routine; any other page gets no connections. Each request reads the current record's "filelink"
 * at the time of the press. It then counts through a LinkedFileCounter and passes the outcome to
 * showLinkedCount, which shows any refusal or error. A count goes back to the page only when one
 * is answered.
 */
#include "app/countbuttons.h"

#include "app/linkedcountnotice.h"
#include "book/bookpage.h"
#include "store/workspace.h"
#include "structure/chapterscenepage.h"
#include "ui/page.h"
#include "wordcount/linkedfilecounter.h"

#include <QPointer>

namespace inkhaven::app {
namespace {

std::optional<qint64> press(ui::PageContext& context, QWidget* dialogParent,
                            const wordcount::LinkedFileCounter::Button& button, const QString& linkedPath) {
    // The counter lives only for this one press, with the program folder and the dialog parent it
    // is given; the result is settled before it is destroyed.
    wordcount::LinkedFileCounter counter(context.workspace.programFolder(), dialogParent);
    return showLinkedCount(counter.press(button, linkedPath), context.prompter, context.scratch);
}

} // namespace

void connectCountButtons(ui::Page& page, ui::PageContext& context, QWidget* dialogParent) {
    store::Workspace& ws = context.workspace;
    // Guarded, so a press after the dialog parent is destroyed passes a null parent rather than a
    // dangling one.
    QPointer<QWidget> parent(dialogParent);
    if (auto* bookPage = qobject_cast<book::BookPage*>(&page)) {
        // The page is the connection's context, so the connection goes with the page; context and
        // the workspace are captured by reference and must outlive it.
        QObject::connect(bookPage, &book::BookPage::wordCountRequested, bookPage, [&context, &ws, bookPage, parent] {
            const auto count = press(
                context, parent, [&ws](const wordcount::Progress& p) { return wordcount::bookCountButton(ws, p); },
                ws.book().text(QStringLiteral("filelink")));
            if (count)
                bookPage->applyWordCount(*count);
        });
    }
    if (auto* structure = qobject_cast<structure::ChapterScenePage*>(&page)) {
        QObject::connect(
            structure, &structure::ChapterScenePage::chapterWordCountRequested, structure,
            [&context, &ws, structure, parent](const tree::CodeNode* node) {
                // The chapter node comes with the signal and is handed on to the chapter count
                // unchanged.
                const auto count = press(
                    context, parent,
                    [&ws, node](const wordcount::Progress& p) { return wordcount::chapterCountButton(ws, node, p); },
                    ws.chapterx().text(QStringLiteral("filelink")));
                if (count)
                    structure->applyChapterWordCount(*count);
            });
        QObject::connect(structure, &structure::ChapterScenePage::sceneWordCountRequested, structure,
                         [&context, &ws, structure, parent] {
                             const auto count = press(
                                 context, parent,
                                 [&ws](const wordcount::Progress& p) { return wordcount::sceneCountButton(ws, p); },
                                 ws.sectionall().text(QStringLiteral("filelink")));
                             if (count)
                                 structure->applySceneWordCount(*count);
                         });
    }
}

} // namespace inkhaven::app
