// The book report on hostile records: the input, split at byte 0x01, gives the book's texts,
// its two tree texts, a character, a plot, a chapter and a scene. The report is made, and every
// line of it ends with CR LF.
#include "fuzzsupport.h"
#include "stats/bookreport.h"
#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/workspace.h"

#include <QStringList>
#include <QTemporaryDir>

using namespace inkhaven;

namespace {

store::Database* db = nullptr;

bool insert(const char* sql, const QVariantList& values) {
    store::Statement statement = db->prepare(QString::fromLatin1(sql));
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values[i]);
    return statement.exec();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto* folder = new QTemporaryDir();
    const QString path = folder->filePath(QStringLiteral("inkhavendata.mdb"));
    if (!store::createWorkingDatabase(path).isEmpty())
        return 1;
    db = new store::Database();
    return db->open(path, QString::fromLatin1(store::Workspace::databaseKey)) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList parts = QString::fromUtf8(fuzz::bytes(data, size)).split(QChar(1));
    while (parts.size() < 10)
        parts << QString();
    if (!db->execScript(QStringLiteral("BEGIN")))
        fuzz::fail("cannot begin", db->lastError().toUtf8());
    // Texts longer than their columns are refused by the database; the others go in.
    insert("INSERT INTO book (idx, title, synopsis, treeplot, treeplotsection) VALUES (1, ?, ?, ?, ?)",
           {parts[0].left(200), parts[1], parts[2], parts[3]});
    insert("INSERT INTO chars (bookID, nickname, history) VALUES (1, ?, ?)", {parts[4], parts[5]});
    insert("INSERT INTO Plot (BookID, plotcode) VALUES (1, ?)", {parts[6]});
    insert("INSERT INTO chapter (bookID, no, des) VALUES (1, ?, ?)", {parts[7], parts[8]});
    insert("INSERT INTO sectionx (BookID, no, title) VALUES (1, ?, ?)", {parts[7].section(u'\t', 0, 0), parts[9]});

    const stats::StoredTrees trees = stats::readStoredTrees(*db, 1);
    if (!trees.error.isEmpty())
        fuzz::fail("the stored trees could not be read", trees.error.toUtf8());
    const stats::BookReport report = stats::createbookreport(*db, 1, trees.plots, trees.structure);
    if (!report.ok())
        fuzz::fail("no report", report.error.toUtf8());
    if (!report.text.isEmpty() && !report.text.endsWith(QStringLiteral("\r\n")))
        fuzz::fail("the report's last line is not ended", report.text.toUtf8());
    for (const QString& line : report.text.split(QStringLiteral("\r\n")))
        if (line.contains(u'\r') || line.contains(u'\n'))
            fuzz::fail("a line break inside a report line", line.toUtf8());
    if (!db->execScript(QStringLiteral("ROLLBACK")))
        fuzz::fail("cannot roll back", db->lastError().toUtf8());
    return 0;
}
