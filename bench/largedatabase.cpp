/*
 * Generates the large benchmark database and decides where it lives. generateLargeDatabase creates
 * an empty working database, opens it with the workspace key and, inside one transaction, runs
 * fillBook for each book and then fillIdeas for the shared ideas. Each insert goes through
 * Writer::exec, which rebinds a statement prepared once per table and records the first error
 * text. A failure returns that text before the commit. largeDatabasePath builds a folder from the
 * environment, the shape's version and the scale, and ensureLargeDatabase generates the database
 * there only when no file exists yet.
 */
#include "largedatabase.h"

#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/workspace.h"
#include "tree/treetext.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace inkhaven::bench {
namespace {

using store::Statement;

// Holds the database together with the text of the last failed insert, so that the fill functions
// need only test a bool while generateLargeDatabase returns the text.
struct Writer {
    store::Database& db;
    QString error;

    // reset lets a statement that has already run be run again. values are bound in order to
    // placeholders 1, 2 and so on.
    bool exec(Statement& statement, const QVariantList& values) {
        statement.reset();
        for (int i = 0; i < values.size(); ++i)
            statement.bind(i + 1, values[i]);
        if (!statement.exec()) {
            error = db.lastError();
            return false;
        }
        return true;
    }
};

// Formats a fixed base day plus dayOffset days at the given hour. Negative offsets give earlier
// days, which is how the characters' birthdays are set.
QString date(int dayOffset, int hour = 9) {
    return QDateTime(QDate(2020, 1, 1).addDays(dayOffset), QTime(hour, 0))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Here scale is a divisor: 1 for the first book and smallBookDivisor for the others. part keeps at
// least one row, so 300 settings / 20 gives 15, and a count smaller than the divisor still gives
// 1.
bool fillBook(Writer& w, int bookNumber, int scale, const LargeDatabaseShape& s) {
    const auto part = [scale](int n) { return qMax(1, n / scale); };
    const int chapters = part(s.chapters), scenes = part(s.scenes), characters = part(s.characters),
              plots = part(s.plots), settings = part(s.settings), castRows = part(s.castRows);

    Statement book = w.db.prepare(QStringLiteral(
        "INSERT INTO book (title, subtitle, type, genre, author, theme, synopsis, createdate, revisiondate, "
        "wctarget, wccurrent, prjstart, prjend) VALUES (?, ?, 'Novel', 'Fantasy', 'A. Writer', ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    // The word-count target and the current count follow from the scene count, so 10,000 scenes
    // give 3,000,000 and 1,200,000.
    if (!w.exec(book, {QStringLiteral("Book %1").arg(bookNumber, 2, 10, QLatin1Char('0')), QStringLiteral("A saga"),
                       QStringLiteral("Theme of book %1").arg(bookNumber),
                       QStringLiteral("Synopsis line one.\r\nSynopsis line two."), date(0), date(30), scenes * 300,
                       scenes * 120, date(0), date(400)}))
        return false;
    // The new book's rowid, which every row written after it binds as its book reference.
    const qint64 bookIdx = w.db.lastInsertRowId();

    Statement character = w.db.prepare(QStringLiteral(
        "INSERT INTO chars (bookID, nickname, name, special, role, gender, age, birthday, talk, history) "
        "VALUES (?, ?, ?, 'None', 'Supporting', 'Female', 30, ?, 'Speaks softly.', 'Born somewhere.')"));
    for (int i = 0; i < characters; ++i)
        if (!w.exec(character, {bookIdx, QStringLiteral("Char%1").arg(i), QStringLiteral("Character Number %1").arg(i),
                                date(-10000 - i)}))
            return false;

    Statement plot = w.db.prepare(QStringLiteral(
        "INSERT INTO Plot (BookID, plotcode, Title, Startdes, enddes) VALUES (?, ?, ?, 'It begins.', 'It ends.')"));
    // Blocks of 101 plots: a top-level plot with ten sub plots of nine sub plots each.
    tree::Tree plotTree;
    for (int i = 0; i < plots; ++i) {
        const QString code = QStringLiteral("P%1").arg(i);
        if (!w.exec(plot, {bookIdx, code, QStringLiteral("Plot %1").arg(i)}))
            return false;
        // inBlock 0 starts a top-level plot, and inBlock 1, 11, ..., 91 start its ten second-level
        // plots. The nine plots after each of those go beneath it, so i = 13 falls under the plot
        // started at 11. With 5000 plots there are 49 full blocks and a last block of 51.
        const int inBlock = i % 101;
        if (inBlock == 0)
            plotTree.push_back({code, {}});
        else if ((inBlock - 1) % 10 == 0)
            plotTree.back().children.push_back({code, {}});
        else
            plotTree.back().children.back().children.push_back({code, {}});
    }

    Statement setting = w.db.prepare(
        QStringLiteral("INSERT INTO setting (BookID, title, loctype, des) VALUES (?, ?, 'City', 'A place.')"));
    for (int i = 0; i < settings; ++i)
        if (!w.exec(setting, {bookIdx, QStringLiteral("Place %1").arg(i)}))
            return false;

    Statement chapter = w.db.prepare(QStringLiteral(
        "INSERT INTO chapter (bookID, no, title, des, datestart, dateend, projectstart, projectend, location, wc) "
        "VALUES (?, ?, ?, 'What happens.', ?, ?, ?, ?, 'Place 1', ?)"));
    Statement scene = w.db.prepare(QStringLiteral(
        "INSERT INTO sectionx (BookID, no, title, datestart, dateend, location, weather, mood, plotcode, des, wc) "
        "VALUES (?, ?, ?, ?, ?, 'Place 2', 'Rain', 'Tense', ?, 'The scene.', 1200)"));
    Statement cast = w.db.prepare(
        QStringLiteral("INSERT INTO section_char (SectionID, bookID, charname, chapterID) VALUES (?, ?, ?, ?)"));
    tree::Tree structure;
    // Rounded down, so 10,000 scenes over 1000 chapters gives 10 per chapter, and the last chapter
    // picks up any remainder through last. castPerScene is 50,000 / 10,000 = 5.
    const int scenesPerChapter = qMax(1, scenes / chapters);
    const int castPerScene = qMax(1, castRows / scenes);
    int sceneNumber = 0;
    for (int c = 0; c < chapters; ++c) {
        const QString chapterCode = QStringLiteral("Ch %1").arg(c + 1);
        if (!w.exec(chapter, {bookIdx, chapterCode, QStringLiteral("Chapter %1").arg(c + 1), date(c), date(c, 18),
                              date(c), date(c + 2), scenesPerChapter * 1200}))
            return false;
        const qint64 chapterIdx = w.db.lastInsertRowId();
        tree::TreeNode chapterNode{chapterCode, {}};
        // When scenes are fewer than chapters, scenesPerChapter is 1 and min caps last at scenes,
        // so the later chapters get no scenes.
        const int last = c == chapters - 1 ? scenes : qMin(scenes, sceneNumber + scenesPerChapter);
        for (; sceneNumber < last; ++sceneNumber) {
            const QString sceneCode = QStringLiteral("Sc %1").arg(sceneNumber + 1);
            // Scenes name their plot as P(sceneNumber mod plots), so with 10,000 scenes and 5000
            // plots each plot is named by two scenes.
            if (!w.exec(scene, {bookIdx, sceneCode, QStringLiteral("Scene %1").arg(sceneNumber + 1), date(c, 10),
                                date(c, 11), QStringLiteral("P%1").arg(sceneNumber % plots)}))
                return false;
            const qint64 sceneIdx = w.db.lastInsertRowId();
            // The cast rows name consecutive characters starting at sceneNumber, wrapping modulo
            // characters, and each row is tied to the scene's chapter as well.
            for (int k = 0; k < castPerScene; ++k)
                if (!w.exec(cast, {sceneIdx, bookIdx, QStringLiteral("Char%1").arg((sceneNumber + k) % characters),
                                   chapterIdx}))
                    return false;
            chapterNode.children.push_back({sceneCode, {}});
        }
        structure.push_back(std::move(chapterNode));
    }

    // Runs last, once every plot code and scene code exists, and stores the plot tree and the
    // chapter/scene structure as tree text in the book row.
    Statement trees = w.db.prepare(QStringLiteral("UPDATE book SET treeplot = ?, treeplotsection = ? WHERE idx = ?"));
    return w.exec(trees, {tree::writeTreeText(plotTree), tree::writeTreeText(structure), bookIdx});
}

// Writes four fixed categories first. Each idea then takes category i mod 4, day i mod 700 and
// hour i mod 24.
bool fillIdeas(Writer& w, int ideas) {
    Statement category = w.db.prepare(QStringLiteral("INSERT INTO idea_category (category) VALUES (?)"));
    const QStringList categories{QStringLiteral("Plot"), QStringLiteral("Character"), QStringLiteral("World"),
                                 QStringLiteral("Dialogue")};
    for (const auto& c : categories)
        if (!w.exec(category, {c}))
            return false;
    Statement idea =
        w.db.prepare(QStringLiteral("INSERT INTO Ideas (datetime, Title, category, Des) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < ideas; ++i)
        if (!w.exec(idea, {date(i % 700, i % 24), QStringLiteral("Idea %1").arg(i), categories[i % categories.size()],
                           QStringLiteral("{\\rtf1\\ansi An idea worth keeping, number %1.\\par}").arg(i)}))
            return false;
    return true;
}

} // namespace

// The first book gets divisor 1, meaning the full shape, and every other book gets
// smallBookDivisor. A failed step returns its error text before transaction.commit is reached.
QString generateLargeDatabase(const QString& path, const LargeDatabaseShape& shape) {
    QString error = store::createWorkingDatabase(path);
    if (!error.isEmpty())
        return error;
    store::Database db;
    if (!db.open(path, QString::fromLatin1(store::Workspace::databaseKey)))
        return db.lastError();
    Writer writer{db, {}};
    store::Transaction transaction(db);
    for (int b = 0; b < shape.books; ++b)
        if (!fillBook(writer, b + 1, b == 0 ? 1 : shape.smallBookDivisor, shape))
            return writer.error;
    if (!fillIdeas(writer, shape.ideas))
        return writer.error;
    if (!transaction.commit())
        return db.lastError();
    return QString();
}

LargeDatabaseShape LargeDatabaseShape::scaled(int scale) const {
    LargeDatabaseShape s = *this;
    // Scale 10 turns 10,000 scenes into 100,000. books and smallBookDivisor are left as they are.
    for (int* count : {&s.chapters, &s.scenes, &s.characters, &s.plots, &s.settings, &s.castRows, &s.ideas})
        *count *= scale;
    return s;
}

// An unset value, a non-number, or any value below 2 all give 1.
int benchScale() {
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("INKHAVEN_BENCH_SCALE", &ok);
    return ok && scale > 1 ? scale : 1;
}

QString largeDatabasePath() {
    const QString base =
        qEnvironmentVariable("INKHAVEN_BENCH_DIR", QDir::temp().filePath(QStringLiteral("inkhaven-bench")));
    // With no INKHAVEN_BENCH_DIR set, this gives inkhaven-bench/shape-3/inkhavendata.mdb under the
    // temp folder, and at scale 10 the file goes in a further x10 folder inside shape-3.
    QString dir = QDir(base).filePath(QStringLiteral("shape-%1").arg(LargeDatabaseShape::version));
    if (benchScale() > 1)
        dir = QDir(dir).filePath(QStringLiteral("x%1").arg(benchScale()));
    // Creates the folder so the generator can create the file in it. The result of mkpath is not
    // checked.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("inkhavendata.mdb"));
}

QString ensureLargeDatabase() {
    const QString path = largeDatabasePath();
    // Only the file's existence is checked, not its contents or its shape.
    if (QFileInfo::exists(path))
        return QString();
    return generateLargeDatabase(path, LargeDatabaseShape().scaled(benchScale()));
}

} // namespace inkhaven::bench
