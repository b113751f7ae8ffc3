/*
 * Turns each count button into a CountBoxResult that the page only shows. Each button first checks
 * that its table view has a current record. It then either counts the linked document through
 * countLinkedFile or sums counts stored in the database. File counts and sums both pass through
 * setCount, which turns any total above the 32-bit range of a count box into an error text. The
 * two summing queries are cached statements, reset after reading so a later press can bind them
 * again.
 */
#include "wordcount/rollup.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/workspace.h"
#include "tree/codetree.h"

#include <QHash>
#include <QSet>

#include <limits>

namespace inkhaven::wordcount {
namespace {

using Action = CountBoxResult::Action;

CountBoxResult action(Action what, const QString& message = QString()) {
    CountBoxResult r;
    r.action = what;
    r.message = message;
    return r;
}

// A count box holds a signed 32-bit number.
CountBoxResult setCount(qint64 count, bool fromFile, const QString& tooLarge) {
    // For example, 3,000,000,000 words is above 2,147,483,647, so the result is an Error carrying
    // tooLarge and no count; 2,147,483,647 itself still fits.
    if (count > std::numeric_limits<qint32>::max())
        return action(Action::Error, tooLarge);
    CountBoxResult r = action(Action::SetCount);
    r.count = qint32(count);
    r.fromFile = fromFile;
    return r;
}

CountBoxResult sumResult(qint64 sum) {
    return setCount(sum, false, QStringLiteral("The sum, %1 words, is more than a word count can hold.").arg(sum));
}

// A record is current when the view is open and it is either being edited or positioned on a row;
// with no edit and a currentRow of -1 there is nothing to count.
bool hasCurrentRecord(const store::TableView& view) {
    return view.isOpen() && (view.isEditing() || view.currentRow() >= 0);
}

bool hasLink(const QVariant& link) { return !link.toString().isEmpty(); }

// Preorder, depth first: each child's text comes before its own children, and the starting node
// itself is never added. A chapter with scene A (holding B) and scene C yields A, B, C.
void collectSubtree(const tree::CodeNode* node, QStringList& texts) {
    for (int i = 0; i < node->childCount(); ++i) {
        const tree::CodeNode* child = node->child(i);
        texts << child->text();
        collectSubtree(child, texts);
    }
}

} // namespace

CountBoxResult linkedFileCount(const QVariant& link, const QString& programFolder, const Progress& progress) {
    const QString path = link.toString();
    // Wait::No: a count from the window gives up at once when another count holds the scratch
    // file, and that failure reaches the page as an Error.
    const CountResult counted = countLinkedFile(path, programFolder, ScratchFile::Wait::No, progress);
    switch (counted.status) {
    case CountResult::Status::Counted:
        return setCount(counted.words, true,
                        QStringLiteral("The file \"%1\" holds %2 words, more than a word count can hold.")
                            .arg(path)
                            .arg(counted.words));
    case CountResult::Status::RtfNotSupported:
        return action(Action::Refusal, rtfNotSupportedText());
    case CountResult::Status::UnknownFormat:
        return action(Action::Refusal, unknownFormatText());
    case CountResult::Status::Failed:
        return action(Action::Error, counted.error);
    // An empty link and a cancelled count both end in Nothing, so the box and the record stay as
    // they were.
    case CountResult::Status::NoLink:
    case CountResult::Status::Cancelled:
        break;
    }
    return action(Action::Nothing);
}

CountBoxResult booksumcount(store::Database& db, const QVariant& bookIdx) {
    store::Statement& sum = db.cachedStatement(QStringLiteral("SELECT sum(wc) FROM chapter WHERE bookID = ?"));
    sum.bind(1, bookIdx);
    // sum() without GROUP BY gives one row even when no chapter matches, so a failed next() means
    // the query itself failed.
    const bool read = sum.next();
    const qint64 total = read ? sum.integer(0) : 0;
    // Reset on both paths so the cached statement is free for the next press.
    sum.reset();
    if (!read)
        return action(Action::Error, db.lastError());
    return sumResult(total);
}

CountBoxResult chaptersumcount(store::Database& db, const QVariant& bookIdx, const tree::CodeNode* chapterNode) {
    if (!chapterNode)
        return action(Action::Nothing);
    QStringList codes;
    collectSubtree(chapterNode, codes);
    if (codes.isEmpty())
        return sumResult(0);

    // The book's first scene of each code, in the order of the scene view.
    struct Scene {
        qint64 idx;
        qint64 wc;
    };
    QHash<QString, Scene> firstByCode;
    store::Statement& scenes = db.cachedStatement(
        QStringLiteral("SELECT idx, no, wc FROM sectionx WHERE BookID = ? AND no IS NOT NULL ORDER BY rowid"));
    if (!scenes.isValid())
        return action(Action::Error, db.lastError());
    scenes.bind(1, bookIdx);
    while (scenes.next()) {
        const QString code = scenes.text(1);
        // Only the first row per code in rowid order is kept; later scenes with the same code add
        // nothing.
        if (!firstByCode.contains(code))
            firstByCode.insert(code, Scene{scenes.integer(0), scenes.integer(2)});
    }
    // ok() after the loop tells whether next() stopped at the end of the rows or on an error.
    const bool read = scenes.ok();
    scenes.reset();
    if (!read)
        return action(Action::Error, db.lastError());

    QSet<qint64> counted;
    qint64 total = 0;
    for (const QString& code : std::as_const(codes)) {
        const auto found = firstByCode.constFind(code);
        // The idx set counts a scene once even when its code sits at several nodes. Codes A, B, A
        // with A as scene 5 (wc 100) and B as scene 7 (wc 40) sum to 140.
        if (found != firstByCode.cend() && !counted.contains(found->idx)) {
            counted.insert(found->idx);
            total += found->wc;
        }
    }
    return sumResult(total);
}

CountBoxResult bookCountButton(store::Workspace& workspace, const Progress& progress) {
    store::TableView& book = workspace.book();
    if (!hasCurrentRecord(book))
        return action(Action::Nothing);
    const QVariant link = book.value(QStringLiteral("filelink"));
    if (hasLink(link))
        return linkedFileCount(link, workspace.programFolder(), progress);
    return booksumcount(workspace.database(), book.value(QStringLiteral("idx")));
}

CountBoxResult chapterCountButton(store::Workspace& workspace, const tree::CodeNode* chapterNode,
                                  const Progress& progress) {
    store::TableView& chapter = workspace.chapterx();
    if (!hasCurrentRecord(chapter))
        return action(Action::Nothing);
    const QVariant link = chapter.value(QStringLiteral("filelink"));
    if (hasLink(link))
        return linkedFileCount(link, workspace.programFolder(), progress);
    // The book's idx is bound, not the chapter's, because scenes are looked up by code across the
    // whole book.
    return chaptersumcount(workspace.database(), workspace.book().value(QStringLiteral("idx")), chapterNode);
}

CountBoxResult sceneCountButton(store::Workspace& workspace, const Progress& progress) {
    store::TableView& scene = workspace.sectionall();
    if (!hasCurrentRecord(scene))
        return action(Action::Nothing);
    // A scene has no level below to sum, so an empty link ends in Nothing.
    return linkedFileCount(scene.value(QStringLiteral("filelink")), workspace.programFolder(), progress);
}

} // namespace inkhaven::wordcount
