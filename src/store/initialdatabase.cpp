/*
 * Builds a new working database. A temporary file beside the target receives the schema, the
 * config rows and the starter pick lists in one transaction, and only afterwards is the file
 * writer committed to put it in place. createWorkingDatabase fixes the order: open the writer,
 * create the file with the program's key, fill it, commit the transaction, close the connection,
 * then commit the writer. Any failure returns the database's or the writer's error text; otherwise
 * the result is what file.commit() answers.
 */
#include "store/initialdatabase.h"

#include "store/database.h"
#include "store/safefile.h"
#include "store/schema.h"
#include "store/workspace.h"

namespace inkhaven::store {
namespace {

// One pick list: the Listdata column it fills and its items in order.
struct StarterList {
    const char* column;
    QStringList items;
};

std::vector<StarterList> starterLists() {
    return {
        {"booktype", {"Novel", "Novella", "Short Story", "Series", "Screenplay", "Non-fiction"}},
        {"genre",
         {"Fantasy", "Science Fiction", "Mystery", "Thriller", "Romance", "Historical", "Horror", "Literary",
          "Young Adult", "Crime", "Adventure"}},
        {"gender", {"Female", "Male", "Non-binary", "Unknown"}},
        {"special", {"None", "Magic", "Telepathy", "Genius", "Superhuman strength", "Second sight"}},
        {"role",
         {"Protagonist", "Antagonist", "Deuteragonist", "Mentor", "Sidekick", "Love interest", "Foil", "Supporting",
          "Minor"}},
        {"genotype", {"Human", "Elf", "Dwarf", "Android", "Alien", "Half-blood"}},
        {"bodytype", {"Slim", "Athletic", "Average", "Stocky", "Heavy", "Frail"}},
        {"height", {"Very short", "Short", "Average", "Tall", "Very tall"}},
        {"facetype", {"Oval", "Round", "Square", "Heart-shaped", "Long", "Angular"}},
        {"hairtype", {"Straight", "Wavy", "Curly", "Bald", "Braided", "Short-cropped"}},
        {"education", {"None", "Primary school", "High school", "College", "University", "Doctorate", "Self-taught"}},
        {"occupation",
         {"Student", "Teacher", "Soldier", "Merchant", "Farmer", "Detective", "Doctor", "Writer", "Thief", "Noble"}},
        {"weather", {"Sunny", "Cloudy", "Rain", "Storm", "Snow", "Fog", "Windy", "Hot", "Cold"}},
        {"mood", {"Tense", "Happy", "Sad", "Romantic", "Mysterious", "Dark", "Hopeful", "Calm", "Angry"}},
        {"location", {"City", "Village", "House", "Room", "Forest", "Mountain", "Sea", "Castle", "Road", "Ship"}},
    };
}

// The row count is that of the longest list: genre has 11 items, so 11 rows are inserted, and
// gender, with 4 items, is named only in the first 4 rows.
bool insertStarterRows(Database& db) {
    const auto lists = starterLists();
    qsizetype rows = 0;
    for (const auto& list : lists)
        rows = qMax(rows, list.items.size());
    // One row holds the n-th item of every list, so each column is its own list.
    for (qsizetype r = 0; r < rows; ++r) {
        QStringList names;
        QVariantList values;
        for (const auto& list : lists) {
            if (r < list.items.size()) {
                // Column names come from the fixed table above and are quoted as identifiers; the
                // items themselves are bound as values.
                names << QStringLiteral("\"%1\"").arg(QString::fromLatin1(list.column));
                values << list.items[r];
            }
        }
        // Prepared for each row because the set of columns shrinks as shorter lists run out.
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO Listdata (%1) VALUES (%2)")
                           .arg(names.join(QStringLiteral(", ")),
                                QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 1, values[i]);
        if (!insert.exec())
            return false;
    }
    return true;
}

bool insertConfigRows(Database& db) {
    if (!db.prepare(QStringLiteral("INSERT INTO config (itemcode, version) VALUES ('version', 'BETA01')")).exec())
        return false;
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO config (itemcode, fontname, fontcolor, fontsize, fontstyle, fontcharset, bgcolor, gridcolor) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // A new database looks like the desktop it is used on: no face or size of its own (the
    // desktop's font), no style, and the desktop's named colours (negative values: 0xFF000000
    // with the colour's index), so it stays readable on light and dark desktops alike.
    constexpr qint32 windowColour = qint32(0xFF000005);
    constexpr qint32 menuTextColour = qint32(0xFF000007);
    constexpr qint32 windowTextColour = qint32(0xFF000008);
    constexpr qint32 highlightColour = qint32(0xFF00000D);
    struct Appearance {
        const char* item;
        qint32 bgcolor;
        QVariant gridcolor;
    };
    const Appearance rows[] = {
        {"bookselect", highlightColour, windowColour},
        {"label", menuTextColour, QVariant()},
        {"form", windowTextColour, QVariant()},
    };
    // One statement serves all three rows; reset() ends the previous run and clears its bindings
    // before the new values are bound.
    for (const auto& row : rows) {
        insert.reset();
        insert.bind(1, QString::fromLatin1(row.item));
        insert.bind(2, QStringLiteral(""));
        insert.bind(3, windowTextColour);
        insert.bind(4, 0);
        insert.bind(5, QStringLiteral("0"));
        insert.bind(6, 1);
        insert.bind(7, row.bgcolor);
        // Only the bookselect row has a grid colour; the null QVariant of the other rows binds SQL
        // NULL.
        insert.bind(8, row.gridcolor);
        if (!insert.exec())
            return false;
    }
    return true;
}

} // namespace

QString createWorkingDatabase(const QString& path) {
    // Built under a unique temporary name beside path and put in place only when complete, so a
    // failure never leaves half a file and no other file of the author's is touched.
    SafeFileWriter file(path, SafeFileWriter::Existing::Keep);
    // A failure to open the writer returns its error before any database work begins.
    if (QString error = file.open(); !error.isEmpty())
        return error;
    QString error;
    {
        Database db;
        // Returning here skips file.commit().
        if (!db.open(file.temporaryPath(), QString::fromLatin1(Workspace::databaseKey), Database::Mode::Create))
            return db.lastError();
        Transaction transaction(db);
        // Evaluation stops at the first failed step. Its error is read here, before the
        // transaction's destructor rolls back and keeps that same error in lastError.
        if (!db.execScript(schemaCreateSql()) || !insertConfigRows(db) || !insertStarterRows(db) ||
            !transaction.commit())
            error = db.lastError();
    }
    if (!error.isEmpty())
        return error;
    return file.commit();
}

} // namespace inkhaven::store
