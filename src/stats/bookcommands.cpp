/*
 * Runs the report and stats command-line commands against the working database opened read-only.
 * Each command first hands its arguments to openBook, which parses the optional --book position,
 * opens the database and turns the position into the book's idx; the command goes on only when
 * openBook answers nothing. report reads the book's stored trees and renders the book report from
 * them. stats runs three counting queries in a fixed order and prints their rows tab-separated
 * under three headings. Every failure is written to err, prefixed with the command name, and the
 * answered int is the process exit code.
 */
#include "stats/bookcommands.h"

#include "stats/bookreport.h"
#include "stats/statistics.h"
#include "store/database.h"
#include "store/workspace.h"

#include <QTextStream>

#include <optional>

namespace inkhaven::stats {
namespace {

// Exit codes answered by openBook and by both commands; success is 0.
constexpr int failed = 1;
constexpr int usageError = 2;

// The working database opened for reading, and the book the command is about.
struct CommandBook {
    store::Database db;
    // The chosen book's idx, set by openBook only once a book row is found.
    qint64 idx = 0;
};

// The position from the arguments: nothing or "--book N" / "--book=N" with N a whole number
// from 1 up.
std::optional<qint64> bookPosition(const QStringList& arguments) {
    QString number;
    // No arguments at all picks the first book.
    if (arguments.isEmpty())
        return 1;
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--book"))
        number = arguments[1];
    else if (arguments.size() == 1 && arguments[0].startsWith(QLatin1String("--book=")))
        number = arguments[0].mid(7);
    else
        return std::nullopt;
    // Only ASCII digits pass, so "+3", "-1" or " 3" are refused here even where toLongLong would
    // take them; "--book=3" gives "3" from mid(7) and then 3.
    for (const QChar c : number)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // An empty number ("--book=") or a digit run too large for qint64 fails with ok false; "0"
    // passes the digit check but is below 1.
    bool ok = false;
    const qint64 position = number.toLongLong(&ok);
    if (!ok || position < 1)
        return std::nullopt;
    return position;
}

// Opens the database and finds the book; on failure says why on err and answers the exit code.
std::optional<int> openBook(const QString& command, const QStringList& arguments, const QString& programFolder,
                            QTextStream& err, CommandBook& book) {
    const std::optional<qint64> position = bookPosition(arguments);
    if (!position) {
        err << "usage: inkhaven " << command << " [--book N]\n"
            << "  N is the book's place in the book list, from 1 (the first book, also the default)\n";
        return usageError;
    }
    // The file name is appended to programFolder as given, with no separator added between them.
    const QString path = programFolder + QLatin1String(store::Workspace::databaseFileName);
    if (!book.db.open(path, QString::fromLatin1(store::Workspace::databaseKey), store::Database::Mode::ReadOnly)) {
        err << "inkhaven " << command << ": " << book.db.lastError() << "\n";
        return failed;
    }
    // Position N becomes OFFSET N - 1 over the book rows in rowid order: --book 3 skips two rows
    // and takes the third.
    store::Statement find = book.db.prepare(QStringLiteral("SELECT [idx] FROM [book] ORDER BY rowid LIMIT 1 OFFSET ?"));
    find.bind(1, *position - 1);
    // A found row is success: nullopt tells the caller to go on with book.idx set.
    if (find.next()) {
        book.idx = find.integer(0);
        return std::nullopt;
    }
    // No row together with a failed statement is a read error, not a missing book.
    if (!find.ok()) {
        err << "inkhaven " << command << ": " << book.db.lastError() << "\n";
        return failed;
    }
    // The count serves only the message; if it cannot be read the message says 0 books.
    store::Statement count = book.db.prepare(QStringLiteral("SELECT count(*) FROM [book]"));
    const qint64 books = count.next() ? count.integer(0) : 0;
    err << "inkhaven " << command << ": there is no book " << *position << "; the book list holds " << books
        << (books == 1 ? " book" : " books") << "\n";
    return failed;
}

// An invalid date prints as empty text, so its tab-separated column stays in place.
QString isoDate(const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

} // namespace

int reportCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err) {
    const QString command = QStringLiteral("report");
    CommandBook book;
    if (const std::optional<int> code = openBook(command, arguments, programFolder, err, book))
        return *code;
    // The trees are read before the report: a missing book row or a failed query stops here with
    // nothing on out.
    const StoredTrees trees = readStoredTrees(book.db, book.idx);
    if (!trees.error.isEmpty()) {
        err << "inkhaven report: " << trees.error << "\n";
        return failed;
    }
    const BookReport report = createbookreport(book.db, book.idx, trees.plots, trees.structure);
    if (!report.ok()) {
        err << "inkhaven report: " << report.error << "\n";
        return failed;
    }
    // The report goes to out before any warning, and the warning goes to err, so out holds only
    // the report.
    out << report.text;
    // The window shows the same report, with the nodes read before the bad line.
    if (!trees.treeError.isEmpty())
        err << "inkhaven report: a stored tree was read only in part: " << trees.treeError << "\n";
    return 0;
}

int statsCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err) {
    const QString command = QStringLiteral("stats");
    CommandBook book;
    if (const std::optional<int> code = openBook(command, arguments, programFolder, err, book))
        return *code;
    std::vector<ScheduleRow> schedule;
    std::vector<CountRow> characters, plots;
    // The three queries run in this order, each only while no error has come; the first error is
    // printed and out then gets nothing.
    QString error = chaptermemset(book.db, book.idx, schedule);
    if (error.isEmpty())
        error = charrecount(book.db, book.idx, characters);
    if (error.isEmpty())
        error = plotrecount(book.db, book.idx, plots);
    if (!error.isEmpty()) {
        err << "inkhaven stats: " << error << "\n";
        return failed;
    }
    out << "Book Schedule\n";
    for (const ScheduleRow& row : schedule)
        out << row.chapter << '\t' << isoDate(row.start) << '\t' << isoDate(row.end) << '\n';
    out << "Character Sum\n";
    for (const CountRow& row : characters)
        out << row.name << '\t' << row.count << '\n';
    out << "Plot Sum\n";
    for (const CountRow& row : plots)
        out << row.name << '\t' << row.count << '\n';
    return 0;
}

} // namespace inkhaven::stats
