/*
 * Builds the full text report of one book from the database. ReportBuilder renders its sections in
 * a fixed order (header, characters, settings, plots, then chapters and scenes) from queries bound
 * to the book's idx, stopping at the first error, and writes them all through one ReportText that
 * ends every line with CR LF. Plot, chapter and scene records are first rendered once each into a
 * separate text indexed by code; the given trees are then walked depth-first and each node whose
 * text is a known code appends that record's rendered span, so those sections follow the tree's
 * order and leave out records no node names. readStoredTrees reads the book's two stored tree
 * texts and parses them for the caller to hand to createbookreport.
 */
#include "stats/bookreport.h"

#include "store/database.h"
#include "store/datetimetext.h"

#include <QHash>
#include <QStringBuilder>

namespace inkhaven::stats {
namespace {

const QString crlf = QStringLiteral("\r\n");
const QString separatorLine = QStringLiteral("------------------------------------");

// True when the text holds a CR or an LF anywhere.
bool hasLineBreak(QStringView text) {
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

// The report's lines. Any line break inside a value (CR LF, CR or LF) starts a further line, and
// every line ends with CR LF.
class ReportText {
public:
    // appendLines leaves the last piece unterminated, so line closes it: "a\nb" becomes
    // "a\r\nb\r\n", and empty text becomes a lone CR LF.
    void line(QStringView text) {
        appendLines(text);
        out_ += crlf;
    }
    void labelled(QStringView label, const QString& value) {
        // Most values are one line: label, value and line end then go in with one copy.
        if (!hasLineBreak(value)) {
            out_ += label % value % crlf;
            return;
        }
        // A multi-line value starts on the label's line; its further lines start at the left
        // margin.
        out_ += label;
        line(value);
    }
    void separator() { out_ += separatorLine % crlf; }
    // A memo as it stands, then a line break: an empty memo gives one empty line.
    void textBlock(QStringView memo) { line(memo); }
    // A memo taken as lines each ended by a line break, then a line break: a non-empty memo ends
    // with one empty line, an empty one gives a single empty line.
    void listedBlock(QStringView memo) {
        appendLines(memo);
        // A memo already ending in a break had that line closed by appendLines: "x\n" gives
        // "x\r\n\r\n", and "x" gets the same from the two appends.
        if (!memo.isEmpty() && !memo.endsWith(u'\r') && !memo.endsWith(u'\n'))
            out_ += crlf;
        out_ += crlf;
    }
    void append(QStringView text) { out_ += text; }
    void reserveMore(qsizetype size) { out_.reserve(out_.size() + size); }
    qsizetype size() const { return out_.size(); }
    // The view points into out_ and holds only until out_ changes; the walks take views of an
    // Entries text, never of the report they append to.
    QStringView view(qsizetype from, qsizetype length) const { return QStringView(out_).mid(from, length); }
    // Leaves out_ moved-from; build calls it once, after the last section.
    QString take() { return std::move(out_); }

private:
    // A CR LF pair counts as one break: "a\r\nb\rc\nd" gives "a\r\nb\r\nc\r\nd", the text after
    // the last break appended without a line end.
    void appendLines(QStringView text) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != u'\r' && c != u'\n')
                continue;
            out_ += text.mid(start, i - start) % crlf;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        out_ += text.mid(start);
    }
    QString out_;
};

// A row of a query with the report's rendering of its values: text and whole numbers as stored
// (SQLite gives an integer as plain decimal text), date-times in the window's form, a null as
// empty text.
class Row {
public:
    // Holds references only, so a Row is usable only while the statement sits on its row, that is
    // inside the row callback.
    Row(const store::Statement& statement, const store::DateTimeTextFormat& dates)
        : statement_(statement), dates_(dates) {}
    QString text(int column) const { return statement_.text(column); }
    qint64 integer(int column) const { return statement_.integer(column); }
    QString dateTime(int column) const {
        return statement_.isNull(column) ? QString() : dates_.storedText(statement_.value(column));
    }

private:
    const store::Statement& statement_;
    const store::DateTimeTextFormat& dates_;
};

// Runs a query bound to the book and hands each row to onRow; answers the error text or empty.
template <typename OnRow> QString forEachRow(store::Database& db, const QString& sql, qint64 book, OnRow onRow) {
    // The statement is cached per SQL text and reset at the end, so the next call with the same
    // SQL starts from a fresh run.
    store::Statement& query = db.cachedStatement(sql);
    if (!query.isValid())
        return db.lastError();
    query.bind(1, book);
    while (query.next())
        onRow(query);
    // The outcome of the stepping is taken before reset.
    const bool ok = query.ok();
    query.reset();
    return ok ? QString() : db.lastError();
}

// Records found by code, as the trees find them: the first row of the book whose code equals the
// node's text; an empty code is found by no node. Each record's entry is rendered once, in stored
// order, into one text; a node's entry is then a span of it.
struct Span {
    // Offset and length of one rendered record inside Entries::text; a length of 0 marks a code
    // not rendered yet.
    qsizetype from = 0;
    qsizetype length = 0;
};
struct Entries {
    ReportText text;
    QHash<QString, Span> byCode;
};

class ReportBuilder {
public:
    ReportBuilder(store::Database& db, qint64 book) : db_(db), book_(book) {}

    // Each section runs only while the earlier ones succeeded; text receives the report only when
    // all succeed and is left empty on any error.
    QString build(const tree::Tree& plotTree, const tree::Tree& structureTree, QString& text) {
        QString error = header();
        if (error.isEmpty())
            error = characters();
        if (error.isEmpty())
            error = settings();
        if (error.isEmpty())
            error = plots(plotTree);
        if (error.isEmpty())
            error = chaptersAndScenes(structureTree);
        text = error.isEmpty() ? out_.take() : QString();
        return error;
    }

private:
    QString header() {
        // The query matches by idx; no row means the book row has gone, which is reported as an
        // error even though the query itself worked.
        bool found = false;
        QString error = forEachRow(
            db_,
            QStringLiteral("SELECT [type], [title], [subtitle], [genre], [theme], [author], [createdate], "
                           "[revisiondate], [prjstart], [prjend], [wctarget], [wccurrent], [filelink], [synopsis] "
                           "FROM [book] WHERE [idx] = ?"),
            book_, [this, &found](const store::Statement& query) {
                found = true;
                const Row row(query, dates_);
                out_.separator();
                out_.labelled(u"Type: ", row.text(0));
                out_.labelled(u"Title: ", row.text(1));
                out_.labelled(u"Sub Title: ", row.text(2));
                out_.labelled(u"Genre: ", row.text(3));
                out_.labelled(u"Theme: ", row.text(4));
                out_.labelled(u"Author: ", row.text(5));
                out_.labelled(u"Create Date: ", row.dateTime(6));
                out_.labelled(u"Revision Date: ", row.dateTime(7));
                out_.labelled(u"Project Start: ", row.dateTime(8));
                out_.labelled(u"Project  End: ", row.dateTime(9));
                out_.labelled(u"Word Count Target: ", row.text(10));
                out_.labelled(u"Word Count Current: ", row.text(11));
                out_.labelled(u"External File: ", row.text(12));
                // The synopsis comes as a listed block, so a non-empty one ends with an empty line
                // before the closing separator.
                out_.line(u"Synopsis :");
                out_.listedBlock(row.text(13));
                out_.separator();
            });
        if (error.isEmpty() && !found)
            error = QStringLiteral("The book is no longer in the database.");
        return error;
    }

    QString characters() {
        out_.line(u"CHARACTERS");
        out_.separator();
        // Every character row of the book is listed in rowid order, whether or not any tree names
        // it.
        return forEachRow(
            db_,
            QStringLiteral("SELECT [name], [nickname], [age], [birthday], [location], [special], [role], [gender], "
                           "[genotype], [bodytype], [height], [facetype], [hairtype], [education], [occupation], "
                           "[talk], [abilities], [body_detail], [trait], [family_tree], [history] "
                           "FROM [chars] WHERE [bookID] = ? ORDER BY rowid"),
            book_, [this](const store::Statement& query) {
                const Row row(query, dates_);
                out_.labelled(u"name: ", row.text(0));
                out_.labelled(u"Nick name: ", row.text(1));
                out_.labelled(u"Age: ", row.text(2));
                out_.labelled(u"Birthday ", row.dateTime(3));
                out_.labelled(u"Location: ", row.text(4));
                out_.labelled(u"Special: ", row.text(5));
                out_.labelled(u"Role: ", row.text(6));
                out_.labelled(u"Gender: ", row.text(7));
                out_.labelled(u"Genotype: ", row.text(8));
                out_.labelled(u"Body type: ", row.text(9));
                out_.labelled(u"Height: ", row.text(10));
                out_.labelled(u"Face type: ", row.text(11));
                out_.labelled(u"Hair type: ", row.text(12));
                out_.labelled(u"Education: ", row.text(13));
                out_.labelled(u"Occupation: ", row.text(14));
                out_.line(u"Verbal Identity:");
                out_.textBlock(row.text(15));
                out_.line(u"Special Abilities:");
                out_.listedBlock(row.text(16));
                out_.line(u"Anatomy Details:");
                out_.listedBlock(row.text(17));
                out_.line(u"Personality:");
                out_.listedBlock(row.text(18));
                out_.line(u"Social Relations:");
                out_.listedBlock(row.text(19));
                out_.line(u"History:");
                out_.listedBlock(row.text(20));
                out_.separator();
            });
    }

    QString settings() {
        out_.line(u"SETTINGS");
        out_.separator();
        // Settings, like characters, are listed in rowid order with no tree involved.
        return forEachRow(db_,
                          QStringLiteral("SELECT [title], [loctype], [des] FROM [setting] WHERE [BookID] = ? "
                                         "ORDER BY rowid"),
                          book_, [this](const store::Statement& query) {
                              out_.labelled(u"Name: ", query.text(0));
                              out_.labelled(u"Loc Type: ", query.text(1));
                              out_.line(u"Description:");
                              out_.listedBlock(query.text(2));
                              out_.separator();
                          });
    }

    // Renders an entry for the first row of each code; later rows with the same code are never
    // found by a node.
    template <typename Render> QString readEntries(const QString& sql, Entries& entries, Render render) {
        return forEachRow(db_, sql, book_, [&](const store::Statement& query) {
            const QString code = query.text(0);
            // A row with an empty code gets no entry, so no node can find it.
            if (code.isEmpty())
                return;
            // operator[] inserts a zero span for a new code. Every render ends with a separator,
            // so a rendered span is never empty and a non-zero length means an earlier row already
            // claimed this code.
            Span& span = entries.byCode[code];
            if (span.length > 0)
                return;
            // The span is the growth of the text across the render: start taken before, length
            // after.
            span.from = entries.text.size();
            render(Row(query, dates_), entries.text);
            span.length = entries.text.size() - span.from;
        });
    }

    QString plots(const tree::Tree& tree) {
        out_.line(u"PLOTS");
        out_.separator();
        Entries plots;
        const QString error = readEntries(
            QStringLiteral("SELECT [plotcode], [Title], [Startdes], [enddes] FROM [Plot] WHERE [BookID] = ? "
                           "ORDER BY rowid"),
            plots, [](const Row& row, ReportText& entry) {
                entry.labelled(u"Title: ", row.text(1));
                entry.line(u"Begin:");
                entry.textBlock(row.text(2));
                entry.line(u"End:");
                entry.textBlock(row.text(3));
                entry.separator();
            });
        // The tree is walked only when every plot row was read.
        if (error.isEmpty())
            walkPlots(tree, 0, plots);
        return error;
    }

    // Depth-first, each node before its children. A node without a record prints nothing, yet its
    // children are still walked; a code named by two nodes prints its entry twice.
    void walkPlots(const tree::Tree& nodes, int level, const Entries& plots) {
        for (const tree::TreeNode& node : nodes) {
            const auto found = plots.byCode.constFind(node.text);
            if (found != plots.byCode.constEnd()) {
                // The node's text is the plot's code.
                out_.labelled(level == 0 ? u"Plot Code: " : u"Sub Plot Code: ", node.text);
                out_.append(plots.text.view(found->from, found->length));
            }
            walkPlots(node.children, level + 1, plots);
        }
    }

    QString chaptersAndScenes(const tree::Tree& tree) {
        out_.line(u"CHAPTERS & SECTIONS");
        out_.separator();
        Entries chapters;
        QString error = readEntries(
            QStringLiteral("SELECT [no], [title], [datestart], [dateend], [location], [des], [projectstart], "
                           "[projectend], [wc], [filelink], [projectnote] FROM [chapter] WHERE [bookID] = ? "
                           "ORDER BY rowid"),
            chapters, [](const Row& row, ReportText& entry) {
                entry.labelled(u"Chapter: ", row.text(0));
                entry.labelled(u"Title: ", row.text(1));
                entry.labelled(u"Event Start: ", row.dateTime(2));
                entry.labelled(u"Event End  : ", row.dateTime(3));
                entry.labelled(u"Location: ", row.text(4));
                entry.line(u"Description:");
                // An empty description adds no line at all, so "Description:" is followed directly
                // by "Project Start: ".
                if (const QString description = row.text(5); !description.isEmpty())
                    entry.textBlock(description);
                entry.labelled(u"Project Start: ", row.dateTime(6));
                entry.labelled(u"Project End: ", row.dateTime(7));
                entry.labelled(u"Word Count: ", row.text(8));
                entry.labelled(u"External File: ", row.text(9));
                entry.line(u"Project Notes:");
                if (const QString notes = row.text(10); !notes.isEmpty())
                    entry.textBlock(notes);
                entry.separator();
            });
        if (!error.isEmpty())
            return error;

        // A scene's cast is every cast row that names the scene, in stored order, joined by ", ".
        struct Cast {
            QString names;
            bool any = false;
        };
        QHash<qint64, Cast> casts;
        error = forEachRow(db_,
                           QStringLiteral("SELECT [SectionID], [charname] FROM [section_char] WHERE [SectionID] IN "
                                          "(SELECT [idx] FROM [sectionx] WHERE [BookID] = ?) ORDER BY rowid"),
                           book_, [&casts](const store::Statement& query) {
                               Cast& cast = casts[query.integer(0)];
                               if (cast.any)
                                   cast.names += QStringLiteral(", ");
                               cast.names += query.text(1);
                               cast.any = true;
                           });
        if (!error.isEmpty())
            return error;

        Entries scenes;
        error = readEntries(
            QStringLiteral("SELECT [no], [title], [datestart], [dateend], [location], [weather], [mood], [plotcode], "
                           "[wc], [filelink], [des], [idx] FROM [sectionx] WHERE [BookID] = ? ORDER BY rowid"),
            scenes, [&casts](const Row& row, ReportText& entry) {
                entry.labelled(u"Section Code: ", row.text(0));
                entry.labelled(u"Title: ", row.text(1));
                entry.labelled(u"Event Start: ", row.dateTime(2));
                entry.labelled(u"Event End  : ", row.dateTime(3));
                entry.labelled(u"Location: ", row.text(4));
                entry.labelled(u"Weather: ", row.text(5));
                entry.labelled(u"Mood: ", row.text(6));
                entry.labelled(u"Plot: ", row.text(7));
                entry.labelled(u"Word Count: ", row.text(8));
                entry.labelled(u"External File: ", row.text(9));
                // A scene with no cast rows gets an empty Cast from value(), so the line reads
                // "Characters: .".
                entry.labelled(u"Characters: ", casts.value(row.integer(11)).names + u'.');
                entry.line(u"Description:");
                if (const QString description = row.text(10); !description.isEmpty())
                    entry.textBlock(description);
                entry.separator();
            });
        if (error.isEmpty()) {
            // Enough for a tree that names every record once, so the report is not copied as it grows.
            out_.reserveMore(chapters.text.size() + scenes.text.size());
            walkStructure(tree, 0, chapters, scenes);
        }
        return error;
    }

    void walkStructure(const tree::Tree& nodes, int level, const Entries& chapters, const Entries& scenes) {
        // Top-level nodes are looked up among chapters, nodes at every deeper level among scenes.
        const Entries& records = level == 0 ? chapters : scenes;
        for (const tree::TreeNode& node : nodes) {
            const auto found = records.byCode.constFind(node.text);
            if (found != records.byCode.constEnd())
                out_.append(records.text.view(found->from, found->length));
            walkStructure(node.children, level + 1, chapters, scenes);
        }
    }

    store::Database& db_;
    qint64 book_;
    store::DateTimeTextFormat dates_;
    ReportText out_;
};

} // namespace

// An empty report.error means report.text holds the whole report; otherwise the text is empty.
BookReport createbookreport(store::Database& db, qint64 book, const tree::Tree& plotTree,
                            const tree::Tree& structureTree) {
    BookReport report;
    report.error = ReportBuilder(db, book).build(plotTree, structureTree, report.text);
    return report;
}

StoredTrees readStoredTrees(store::Database& db, qint64 book) {
    StoredTrees trees;
    bool found = false;
    QString plotText, structureText;
    // The book row is matched by idx; a missing row leaves found false and is reported below.
    trees.error = forEachRow(db, QStringLiteral("SELECT [treeplot], [treeplotsection] FROM [book] WHERE [idx] = ?"),
                             book, [&](const store::Statement& query) {
                                 found = true;
                                 plotText = query.text(0);
                                 structureText = query.text(1);
                             });
    if (!trees.error.isEmpty())
        return trees;
    if (!found) {
        trees.error = QStringLiteral("The book is no longer in the database.");
        return trees;
    }
    // Both texts are parsed even when the first one fails, so each tree keeps what its parse
    // produced.
    const std::optional<QString> plotError = tree::readTreeText(plotText, trees.plots);
    const std::optional<QString> structureError = tree::readTreeText(structureText, trees.structure);
    // Only one message is kept: the plot tree's when it has one, else the structure tree's, else
    // empty text.
    trees.treeError = plotError.value_or(structureError.value_or(QString()));
    return trees;
}

} // namespace inkhaven::stats
