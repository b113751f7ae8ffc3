/*
 * Checks a database written by the crash writer for every rule its rows must keep, and reduces
 * those rows to a short digest. rows runs one query and collects all its rows; a failed read is
 * added to the list of broken rules, and reading goes on. brokenInvariants starts with SQLite's
 * integrity check and stops there if it fails. After that it checks rows left over from deleted
 * books, cast rows without their scene, each scene's cast against its title, each book's title
 * against its subtitle, and each stored chapter tree against the chapter and scene rows.
 * fingerprint hashes the same tables in a fixed order, so two databases with equal rows give equal
 * digests.
 */
#include "crashstate.h"

#include "store/database.h"
#include "tree/treetext.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <map>

namespace inkhaven::testing::crashstate {
namespace {

using store::Database;
using store::Statement;

// A prepare failure returns no rows at once, while a failure partway through stepping keeps the
// rows read so far. Both add one "cannot read" line carrying the database's last error.
QList<QVariantList> rows(Database& db, const QString& sql, QStringList& broken) {
    QList<QVariantList> result;
    Statement select = db.prepare(sql);
    if (!select.isValid()) {
        broken << QStringLiteral("cannot read: ") + db.lastError();
        return result;
    }
    while (select.next()) {
        QVariantList row;
        for (int c = 0; c < select.columnCount(); ++c)
            row << select.value(c);
        result << row;
    }
    if (!select.ok())
        broken << QStringLiteral("cannot read: ") + db.lastError();
    return result;
}

// Sorts a copy, so set-like comparisons ignore row order without changing the caller's list.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The chapter tree of one book against its chapter and scene rows.
void checkTree(qint64 book, const QString& text, const QStringList& chapters, const QStringList& scenes,
               QStringList& broken) {
    // A chapter node's text is its code, so mid(1) drops the leading "C" to get the id. For "C7"
    // the expected scene nodes are S7.1, S7.2 and S7.3 in that order. Scene order inside a chapter
    // is compared as is, while the set of chapters is compared sorted, because moving chapters
    // changes their order in the tree.
    const QString where = QStringLiteral("book %1: ").arg(book);
    tree::Tree tree;
    // A tree text that cannot be parsed is one broken rule for this book, and none of its nodes
    // are checked.
    if (const auto error = tree::readTreeText(text, tree)) {
        broken << where + QStringLiteral("tree text unreadable: ") + *error;
        return;
    }
    QStringList chapterNodes;
    QStringList sceneNodes;
    for (const tree::TreeNode& chapter : tree) {
        chapterNodes << chapter.text;
        const QString id = chapter.text.mid(1);
        QStringList expected;
        for (int n = 1; n <= scenesPerChapter; ++n)
            expected << sceneCode(id, n);
        QStringList below;
        for (const tree::TreeNode& scene : chapter.children) {
            below << scene.text;
            // Scene nodes must be leaves.
            if (!scene.children.empty())
                broken << where + QStringLiteral("scene node %1 has nodes below it").arg(scene.text);
        }
        if (below != expected)
            broken << where + QStringLiteral("chapter node %1 holds %2").arg(chapter.text, below.join(u','));
        sceneNodes << below;
    }
    // Every chapter row of the book needs a node and every node a row; the same holds for scenes.
    if (sorted(chapterNodes) != sorted(chapters))
        broken << where + QStringLiteral("chapter nodes %1, chapter rows %2")
                              .arg(sorted(chapterNodes).join(u','), sorted(chapters).join(u','));
    if (sorted(sceneNodes) != sorted(scenes))
        broken << where + QStringLiteral("scene nodes %1, scene rows %2")
                              .arg(sorted(sceneNodes).join(u','), sorted(scenes).join(u','));
}

} // namespace

QStringList brokenInvariants(Database& db) {
    QStringList broken;
    const auto check = rows(db, QStringLiteral("PRAGMA integrity_check"), broken);
    // A whole file answers with exactly one row, "ok". Anything else is listed row by row, and the
    // other checks are skipped, since their queries on a damaged file would only add noise.
    if (check.size() != 1 || check[0][0].toString() != QLatin1String("ok")) {
        for (const QVariantList& row : check)
            broken << QStringLiteral("integrity: ") + row[0].toString();
        return broken;
    }

    // Nothing belongs to a book that is gone.
    for (const char* table : {"chars", "chapter", "sectionx", "Plot", "section_char"}) {
        const auto orphans =
            rows(db,
                 QStringLiteral("SELECT count(*) FROM \"%1\" WHERE bookID NOT IN (SELECT idx FROM book)")
                     .arg(QLatin1String(table)),
                 broken);
        if (!orphans.isEmpty() && orphans[0][0].toLongLong() != 0)
            broken << QStringLiteral("%1 rows of deleted books: %2")
                          .arg(QLatin1String(table))
                          .arg(orphans[0][0].toLongLong());
    }
    // A cast row must match its scene on both the scene key and the book.
    const auto lostCast =
        rows(db,
             QStringLiteral("SELECT count(*) FROM section_char c WHERE NOT EXISTS "
                            "(SELECT 1 FROM sectionx s WHERE s.idx = c.SectionID AND s.BookID = c.bookID)"),
             broken);
    if (!lostCast.isEmpty() && lostCast[0][0].toLongLong() != 0)
        broken << QStringLiteral("cast rows without their scene: %1").arg(lostCast[0][0].toLongLong());

    // Nicknames per book, used to drop characters that were deleted after a scene was made.
    QHash<qint64, QSet<QString>> characters;
    for (const QVariantList& row : rows(db, QStringLiteral("SELECT bookID, nickname FROM chars"), broken))
        characters[row[0].toLongLong()].insert(row[1].toString());
    QHash<qint64, QStringList> castOf;
    for (const QVariantList& row : rows(db, QStringLiteral("SELECT SectionID, charname FROM section_char"), broken))
        castOf[row[0].toLongLong()] << row[1].toString();

    std::map<qint64, QStringList> chaptersOf;
    for (const QVariantList& row : rows(db, QStringLiteral("SELECT bookID, no FROM chapter"), broken))
        chaptersOf[row[0].toLongLong()] << row[1].toString();
    std::map<qint64, QStringList> scenesOf;
    // A scene's title holds the nicknames it was cast with, joined by '|'. For title "N5|N9" with
    // N9 since deleted from its book, the expected cast is just N5.
    for (const QVariantList& row : rows(db, QStringLiteral("SELECT BookID, no, idx, title FROM sectionx"), broken)) {
        const qint64 book = row[0].toLongLong();
        scenesOf[book] << row[1].toString();
        // A scene's cast is the one it was made with, less the characters deleted since.
        QStringList expected;
        for (const QString& name : row[3].toString().split(u'|', Qt::SkipEmptyParts))
            if (characters.value(book).contains(name))
                expected << name;
        if (sorted(castOf.value(row[2].toLongLong())) != sorted(expected))
            broken << QStringLiteral("scene %1: cast %2, expected %3")
                          .arg(row[1].toString(), sorted(castOf.value(row[2].toLongLong())).join(u','),
                               sorted(expected).join(u','));
    }

    for (const QVariantList& row :
         rows(db, QStringLiteral("SELECT idx, title, subtitle, treeplotsection FROM book"), broken)) {
        const qint64 book = row[0].toLongLong();
        // The title must be "Book " followed by the subtitle, as the writer always sets the two
        // together.
        if (row[1].toString() != QStringLiteral("Book ") + row[2].toString())
            broken << QStringLiteral("book %1: title %2 with subtitle %3")
                          .arg(book)
                          .arg(row[1].toString(), row[2].toString());
        // operator[] gives an empty list for a book with no chapter or scene rows, so any node in
        // its tree is then reported.
        checkTree(book, row[3].toString(), chaptersOf[book], scenesOf[book], broken);
    }
    return broken;
}

// The queries order every table by its keys, so the digest depends only on the rows and not on the
// order they are stored in.
QByteArray fingerprint(Database& db) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Read errors are not reported here; brokenInvariants is the place that finds them.
    QStringList ignored;
    for (const char* sql :
         {"SELECT idx, title, subtitle, treeplotsection FROM book ORDER BY idx",
          "SELECT bookID, nickname FROM chars ORDER BY bookID, nickname",
          "SELECT bookID, no FROM chapter ORDER BY bookID, no",
          "SELECT BookID, no, title FROM sectionx ORDER BY BookID, no",
          "SELECT bookID, SectionID, charname FROM section_char ORDER BY bookID, SectionID, charname"}) {
        for (const QVariantList& row : rows(db, QString::fromLatin1(sql), ignored)) {
            for (const QVariant& value : row)
                hash.addData(value.toString().toUtf8() + '\x1f');
            hash.addData("\x1e");
        }
        hash.addData("\x1d");
    }
    // 16 hex digits, the length the crash test expects of the setup's last done line.
    return hash.result().toHex().left(16);
}

} // namespace inkhaven::testing::crashstate
