// The crash writer: performs the program's writes of several rows through the core, over and
// over, until it is killed. Before each it prints "begin <operation>"; after every write the
// program would report done, "done <operation> <fingerprint>", flushed at once, so the test
// that kills it knows what must have lasted.
//
//   crash_writer FOLDER COPY SEED setup        a few books with characters and chapters
//   crash_writer FOLDER COPY SEED loop         random operations until killed
//   crash_writer FOLDER COPY SEED OPERATION    that one operation, then exits
//
// FOLDER is the program folder with its working database; COPY the file Save Projects writes
// and Load Projects reads.
#include "crashstate.h"

#include "book/bookdeletion.h"
#include "cast/characterdelete.h"
#include "store/projectfiles.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "tree/codetree.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <map>
#include <random>

namespace {

using namespace inkhaven;
using namespace inkhaven::testing::crashstate;
using store::Workspace;
using Kind = store::Workspace::BookTree;

// Carries out the writes named in operations() on one workspace, with choices drawn from a
// generator seeded on the command line, so a given seed repeats the same run.
class Writer {
public:
    Writer(Workspace& workspace, QString copy, unsigned seed)
        : workspace_(workspace), copy_(std::move(copy)), rng_(seed) {}

    // Each answers whether it wrote (false: nothing to do, or a failure said on stderr).
    bool saveNewBook() {
        store::TableView& book = workspace_.book();
        const QString id = newId();
        return book.append() && book.setValue(QStringLiteral("title"), QStringLiteral("Book ") + id) &&
               book.setValue(QStringLiteral("subtitle"), id) && workspace_.saveBook() && workspace_.selectBook();
    }

    // Renames a random existing book, keeping title and subtitle in the "Book <x>" / <x> pairing
    // that brokenInvariants checks.
    bool saveBook() {
        if (!selectSomeBook())
            return false;
        store::TableView& book = workspace_.book();
        const QString id = newId();
        return book.setValue(QStringLiteral("title"), QStringLiteral("Book ") + id) &&
               book.setValue(QStringLiteral("subtitle"), id) && workspace_.saveBook();
    }

    // The character's bookID is set from the current book chosen just before.
    bool createCharacter() {
        if (!selectSomeBook())
            return false;
        store::TableView& characters = workspace_.character();
        return characters.append() && characters.setValue(QStringLiteral("bookID"), workspace_.currentBookKey()) &&
               characters.setValue(QStringLiteral("nickname"), QStringLiteral("N") + newId()) && characters.post();
    }

    // The chapter row, its scene rows, their cast rows and the stored tree: one transaction.
    bool createChapter() {
        if (!selectSomeBook())
            return false;
        const qint64 book = workspace_.currentBookKey();
        // Up to two characters of the book, each taken with a chance of one in two, in the order
        // the view lists them; the same cast goes on all three scenes.
        QStringList cast;
        for (const QVariant& name : workspace_.character().columnValues(QStringLiteral("nickname")))
            if (cast.size() < 2 && pick(2) == 0)
                cast << name.toString();
        const QString id = newId();
        store::TableView& chapters = workspace_.chapterx();
        store::TableView& scenes = workspace_.sectionall();
        store::TableView& castRows = workspace_.bookSectionchar();
        tree::CodeTree& tree = workspace_.chapterTree();
        // The lambda returns false at the first step that fails, and writeWhole then reports the
        // whole chapter as not written.
        const bool written = workspace_.writeWhole([&] {
            if (!chapters.append() || !chapters.setValue(QStringLiteral("bookID"), book) ||
                !chapters.setValue(QStringLiteral("no"), chapterCode(id)) || !chapters.post())
                return false;
            // The chapter node is added to the in-memory tree as the rows are posted. Only
            // storeTree at the end writes the tree to the book row.
            tree::CodeNode* node = tree.append(tree.root(), chapterCode(id));
            for (int n = 1; n <= scenesPerChapter; ++n) {
                if (!scenes.append() || !scenes.setValue(QStringLiteral("BookID"), book) ||
                    !scenes.setValue(QStringLiteral("no"), sceneCode(id, n)) ||
                    !scenes.setValue(QStringLiteral("title"), cast.join(u'|')) || !scenes.post())
                    return false;
                // The key of the scene row just posted becomes the SectionID of its cast rows.
                const qint64 scene = scenes.rowKey();
                for (const QString& name : cast)
                    if (!castRows.append() || !castRows.setValue(QStringLiteral("SectionID"), scene) ||
                        !castRows.setValue(QStringLiteral("bookID"), book) ||
                        !castRows.setValue(QStringLiteral("charname"), name) || !castRows.post())
                        return false;
                tree.append(node, sceneCode(id, n));
            }
            return workspace_.storeTree(Kind::Chapters);
        });
        // After a failed write the views and tree may hold parts that are not stored, so they are
        // read again, and the operation counts as not done.
        if (!written)
            return reread();
        return true;
    }

    bool deleteChapter() {
        if (!selectSomeBook())
            return false;
        tree::CodeTree& tree = workspace_.chapterTree();
        if (tree.isEmpty())
            return false;
        // A random top-level chapter. The matching chapter row is found by its code, and 0 is
        // passed as its key when no row has that code.
        tree::CodeNode* node = tree.root()->child(pick(tree.root()->childCount()));
        store::TableView& chapters = workspace_.chapterx();
        const int row = store::findFirstRow(chapters, QStringLiteral("no"), node->text());
        return book::deleteChapter(workspace_, node, row >= 0 ? chapters.rowKeyAt(row) : 0, book::TreeStore::Store);
    }

    // The last chapter moved to the front, in a book that has two chapters at least.
    bool storeTree() {
        // Starts at a random book and tries each book once until the current one has two chapters
        // or more. With three books and start 2, the order is 2, 0, 1.
        store::TableView& book = workspace_.book();
        tree::CodeTree& tree = workspace_.chapterTree();
        const int start = book.isEmpty() ? 0 : pick(book.rowCount());
        for (int i = 0; i < book.rowCount() && tree.root()->childCount() < 2; ++i)
            if (!book.moveTo((start + i) % book.rowCount()) || !workspace_.selectBook())
                return false;
        if (tree.root()->childCount() < 2)
            return false;
        tree::CodeNode* last = tree.root()->child(tree.root()->childCount() - 1);
        return tree.move(last, tree.root(), 0) && workspace_.storeTree(Kind::Chapters);
    }

    bool deleteBook() {
        // Deletes only when three books or more exist, so at least two are always left.
        if (workspace_.book().rowCount() < 3 || !selectSomeBook())
            return false;
        if (!book::deleteCurrentBook(workspace_))
            return false;
        // Another book is made current after the delete, unless none is left.
        return workspace_.book().isEmpty() || workspace_.selectBook();
    }

    bool deleteCharacter() {
        if (!selectSomeBook())
            return false;
        store::TableView& characters = workspace_.character();
        // A random character of the current book; its cast rows go with it.
        if (characters.rowCount() == 0 || !characters.moveTo(pick(characters.rowCount())))
            return false;
        return cast::deleteCharacterWithCast(workspace_);
    }

    bool saveProjects() { return projectResult(store::saveProjects(workspace_, copy_)); }

    bool loadProjects() {
        // Loading needs the copy to exist, and afterwards a book is made current again if there is
        // one.
        return QFileInfo::exists(copy_) && projectResult(store::loadProjects(workspace_, copy_)) &&
               (workspace_.book().isEmpty() || workspace_.selectBook());
    }

    // A value from 0 to count - 1, so count must be at least 1.
    int pick(int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(rng_)); }

private:
    // Ids are drawn from a range of four billion, so codes like C<id> and N<id> are unlikely to
    // repeat within a run.
    QString newId() { return QString::number(std::uniform_int_distribution<quint32>(1, 4000000000u)(rng_)); }

    bool selectSomeBook() {
        store::TableView& book = workspace_.book();
        return !book.isEmpty() && book.moveTo(pick(book.rowCount())) && workspace_.selectBook();
    }

    bool projectResult(const store::ProjectFileResult& result) {
        if (result.outcome == store::ProjectFileResult::Outcome::Done)
            return true;
        // A failed project file operation prints its message and returns false, so it is not
        // reported done.
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return false;
    }

    // After a failed write the trees and views show what is stored again.
    bool reread() {
        // The result of reselecting does not matter here: the caller already reports failure
        // either way.
        const bool read = workspace_.selectBook();
        Q_UNUSED(read)
        return false;
    }

    Workspace& workspace_;
    QString copy_;
    std::mt19937 rng_;
};

using Operation = bool (Writer::*)();
// Maps each command-line operation name to its Writer method; built once and shared by perform and
// main.
const std::map<QString, Operation>& operations() {
    static const std::map<QString, Operation> all{
        {QStringLiteral("save-book"), &Writer::saveBook},
        {QStringLiteral("new-book"), &Writer::saveNewBook},
        {QStringLiteral("new-character"), &Writer::createCharacter},
        {QStringLiteral("create-chapter"), &Writer::createChapter},
        {QStringLiteral("delete-chapter"), &Writer::deleteChapter},
        {QStringLiteral("store-tree"), &Writer::storeTree},
        {QStringLiteral("delete-book"), &Writer::deleteBook},
        {QStringLiteral("delete-character"), &Writer::deleteCharacter},
        {QStringLiteral("save-projects"), &Writer::saveProjects},
        {QStringLiteral("load-projects"), &Writer::loadProjects},
    };
    return all;
}

void reportDone(Workspace& workspace, const QString& operation) {
    // Flushing right away puts the line in the pipe before any later kill, so each done line the
    // test reads was printed after the write had returned.
    std::printf("done %s %s\n", qPrintable(operation), fingerprint(workspace.database()).constData());
    std::fflush(stdout);
}

bool perform(Writer& writer, Workspace& workspace, const QString& operation) {
    // Printed and flushed before the write starts, so a kill inside it still leaves this line as
    // the last one.
    std::printf("begin %s\n", qPrintable(operation));
    std::fflush(stdout);
    // at() throws on an unknown name; main checks names from the command line first, and the other
    // callers pass only names from the table.
    if (!(writer.*operations().at(operation))())
        return false;
    reportDone(workspace, operation);
    return true;
}

} // namespace

// Exits with 2 on wrong arguments, with 1 when the database does not open or a setup step fails,
// and with 0 on success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: crash_writer FOLDER COPY SEED setup|loop|OPERATION\n");
        return 2;
    }
    Workspace workspace;
    // Database failures reported by the workspace go to stderr, which the crash test adds to its
    // failure messages.
    QObject::connect(&workspace, &Workspace::databaseFailed,
                     [](const QString& error) { std::fprintf(stderr, "failed: %s\n", qPrintable(error)); });
    workspace.setProgramFolder(args[1]);
    if (!workspace.open()) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(workspace.lastError()));
        return 1;
    }
    // A current book is needed before the first operation, since most operations start from the
    // current one.
    if (!workspace.book().isEmpty() && !workspace.selectBook())
        return 1;
    Writer writer(workspace, args[2], args[3].toUInt());
    const QString mode = args[4];
    // The first output line; the killing test waits for output before it starts its timer, so the
    // kill lands after start-up.
    std::printf("ready %s\n", fingerprint(workspace.database()).constData());
    std::fflush(stdout);

    if (mode == QLatin1String("setup")) {
        // Three books, each with three characters and two chapters. The run ends with
        // save-projects, so the last done line carries the digest the test checks for length.
        for (int book = 0; book < 3; ++book) {
            if (!perform(writer, workspace, QStringLiteral("new-book")))
                return 1;
            for (int n = 0; n < 3; ++n)
                if (!perform(writer, workspace, QStringLiteral("new-character")))
                    return 1;
            for (int n = 0; n < 2; ++n)
                if (!perform(writer, workspace, QStringLiteral("create-chapter")))
                    return 1;
        }
        return perform(writer, workspace, QStringLiteral("save-projects")) ? 0 : 1;
    }
    if (mode != QLatin1String("loop"))
        return operations().count(mode) && perform(writer, workspace, mode) ? 0 : 1;

    // Writes that add rows come up as often as those that remove them, so the book neither
    // empties nor grows without end.
    static const QStringList weighted{
        QStringLiteral("create-chapter"), QStringLiteral("create-chapter"), QStringLiteral("create-chapter"),
        QStringLiteral("delete-chapter"), QStringLiteral("delete-chapter"), QStringLiteral("store-tree"),
        QStringLiteral("save-book"),      QStringLiteral("new-book"),       QStringLiteral("delete-book"),
        QStringLiteral("new-character"),  QStringLiteral("new-character"),  QStringLiteral("delete-character"),
        QStringLiteral("save-projects"),  QStringLiteral("load-projects")};
    // Never returns. An operation that fails just leads to the next draw, and only the kill ends
    // the process.
    for (;;)
        perform(writer, workspace, weighted[writer.pick(int(weighted.size()))]);
}
