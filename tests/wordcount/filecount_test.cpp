#include "wordcount/filecount.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace inkhaven::wordcount;
using namespace inkhaven::wordcount::testing;
using Status = CountResult::Status;

namespace {

// A program folder and, apart from it, a folder of documents.
class FileCount : public ::testing::Test {
protected:
    QString programFolder() const { return program_.path() + QLatin1Char('/'); }
    QString scratchPath() const { return programFolder() + QStringLiteral("tmpx"); }
    QString document(const QString& name) const { return documents_.filePath(name); }
    QString writeDocument(const QString& name, const QByteArray& bytes) const {
        writeFile(document(name), bytes);
        return document(name);
    }
    CountResult count(const QString& path, const Progress& progress = {}) const {
        return countLinkedFile(path, programFolder(), ScratchFile::Wait::No, progress);
    }

    QTemporaryDir program_;
    QTemporaryDir documents_;
};

// The text of a Word document whose count differs from that of the same bytes read as plain
// text: the hyphen and the lone high bytes are dropped, the apostrophe joins "It" and "s".
const QByteArray documentText = "It's well-known - caf\xe9 \xe9\xe9 done\r\n";
constexpr qint64 documentTextWords = 4; // Its wellknown caf done

} // namespace

// The kind of a document is told by its exact extension alone, taken from the file name and
// never from a folder; only ".doc" goes through the program folder.
TEST_F(FileCount, ChoosesByTheExactExtensionOfTheFileName) {
    const QByteArray text = "one two three\r\n";
    struct Case {
        QString name;
        Status status;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("notes.txt"), Status::Counted},
        {QStringLiteral("notes.TXT"), Status::UnknownFormat},
        {QStringLiteral("notes.Doc"), Status::UnknownFormat},
        {QStringLiteral("notes.rtf"), Status::RtfNotSupported},
        {QStringLiteral("notes"), Status::UnknownFormat},
        {QStringLiteral("notes."), Status::UnknownFormat},
        {QStringLiteral("my.folder/notes"), Status::UnknownFormat},
        {QStringLiteral("my.txt/notes"), Status::UnknownFormat},
        {QStringLiteral("my.folder/notes.txt"), Status::Counted},
        {QStringLiteral("notes.doc.txt"), Status::Counted},
        {QStringLiteral(".txt"), Status::Counted},
    };
    for (const Case& c : cases) {
        const CountResult counted = count(writeDocument(c.name, text));
        EXPECT_EQ(counted.status, c.status) << c.name.toStdString();
        if (c.status == Status::Counted) {
            EXPECT_EQ(counted.words, 3) << c.name.toStdString();
        }
    }
    EXPECT_EQ(count(QString()).status, Status::NoLink);
    EXPECT_TRUE(folderEntries(programFolder()).isEmpty());
}

// The text from byte 2560 to the first NUL, filtered, counted; the header's words and NULs
// and whatever follows the NUL do not count; the scratch file is gone afterwards.
TEST_F(FileCount, CountsWordDocumentsThroughTheScratchFile) {
    struct Case {
        QByteArray bytes;
        qint64 words;
        const char* why;
    };
    const std::vector<Case> cases = {
        {wordDocument(documentText + QByteArray("\0after the end\r\n", 16)), documentTextWords, "filtered text"},
        {wordDocument(documentText), documentTextWords, "no NUL: up to the end of the file"},
        {wordDocument(QByteArray("\0one two\r\n", 10)), 0, "the text starts with a NUL"},
        {wordDocument("one two"), 1, "the last word is not followed by a break"},
        {wordDocument(QByteArray()), 0, "nothing after the header"},
        {QByteArray("short file\r\n"), 0, "shorter than the header"},
    };
    for (const Case& c : cases) {
        const CountResult counted = count(writeDocument(QStringLiteral("book.doc"), c.bytes));
        EXPECT_EQ(counted.status, Status::Counted) << c.why << ": " << counted.error.toStdString();
        EXPECT_EQ(counted.words, c.words) << c.why;
        EXPECT_TRUE(folderEntries(programFolder()).isEmpty()) << c.why;
    }
    // The same bytes as plain text count differently, so the filter really ran.
    EXPECT_NE(count(writeDocument(QStringLiteral("book.txt"), documentText)).words, documentTextWords);
}

// A scratch file left behind by a count that was killed is the program's own: it is taken over.
TEST_F(FileCount, TakesOverALeftScratchFile) {
    writeFile(scratchPath(), QByteArray(100000, 'x'));
    const CountResult counted = count(writeDocument(QStringLiteral("book.doc"), wordDocument("a b c\r\n")));
    EXPECT_EQ(counted.status, Status::Counted) << counted.error.toStdString();
    EXPECT_EQ(counted.words, 3);
    EXPECT_FALSE(QFileInfo::exists(scratchPath()));
}

// Each failure names the file and leaves the program folder as it was.
TEST_F(FileCount, FailuresNameTheFileAndChangeNothing) {
    ASSERT_TRUE(QDir().mkpath(document(QStringLiteral("folder.txt"))));
    ASSERT_TRUE(QDir().mkpath(document(QStringLiteral("folder.doc"))));
    // Opens, but every read fails.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), document(QStringLiteral("unreadable.txt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), document(QStringLiteral("unreadable.doc"))));
    // Opening a named pipe for reading would wait for a writer forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(document(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    const QStringList names = {QStringLiteral("missing.txt"),    QStringLiteral("missing.doc"),
                               QStringLiteral("folder.txt"),     QStringLiteral("folder.doc"),
                               QStringLiteral("unreadable.txt"), QStringLiteral("unreadable.doc"),
                               QStringLiteral("pipe.txt")};
    for (const QString& name : names) {
        const CountResult counted = count(document(name));
        EXPECT_EQ(counted.status, Status::Failed) << name.toStdString();
        EXPECT_TRUE(counted.error.contains(document(name))) << counted.error.toStdString();
        EXPECT_TRUE(folderEntries(programFolder()).isEmpty()) << name.toStdString();
    }
}

TEST_F(FileCount, AScratchFileThatCannotBeMadeIsNamed) {
    const QString doc = writeDocument(QStringLiteral("book.doc"), wordDocument("a b\r\n"));
    const QString missingFolder = programFolder() + QStringLiteral("gone/");
    const CountResult counted = countLinkedFile(doc, missingFolder, ScratchFile::Wait::No);
    EXPECT_EQ(counted.status, Status::Failed);
    EXPECT_TRUE(counted.error.contains(missingFolder + QStringLiteral("tmpx"))) << counted.error.toStdString();
}

// A "tmpx" that is a link must not be written through: the file it points at stays whole.
TEST_F(FileCount, NeverWritesThroughALinkedScratchFile) {
    const QString precious = writeDocument(QStringLiteral("precious.txt"), "keep me\r\n");
    ASSERT_TRUE(QFile::link(precious, scratchPath()));
    const CountResult counted = count(writeDocument(QStringLiteral("book.doc"), wordDocument("a b\r\n")));
    EXPECT_EQ(counted.status, Status::Failed);
    EXPECT_TRUE(counted.error.contains(scratchPath())) << counted.error.toStdString();
    QFile file(precious);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me\r\n"));
    EXPECT_TRUE(QFileInfo(scratchPath()).isSymLink());
}

// Two counts of Word documents at once (the window and a script) would write into the same
// scratch file and get each other's text; the second one waits or, told not to, gives up
// without touching the file the first one is using.
TEST_F(FileCount, ACountInProgressElsewhereKeepsTheScratchFile) {
    const QString doc = writeDocument(QStringLiteral("book.doc"), wordDocument("a b c\r\n"));
    writeFile(scratchPath(), "another count's text");
    const int other = ::open(QFile::encodeName(scratchPath()).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const CountResult refused = count(doc);
    EXPECT_EQ(refused.status, Status::Failed);
    EXPECT_TRUE(refused.error.contains(scratchPath())) << refused.error.toStdString();
    QFile held(scratchPath());
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(held.readAll(), QByteArray("another count's text"));

    // The other count finishes the way a count does: it removes the file, then lets go.
    ASSERT_EQ(::unlink(QFile::encodeName(scratchPath()).constData()), 0);
    ::close(other);
    const CountResult counted = countLinkedFile(doc, programFolder(), ScratchFile::Wait::Yes);
    EXPECT_EQ(counted.status, Status::Counted) << counted.error.toStdString();
    EXPECT_EQ(counted.words, 3);
    EXPECT_FALSE(QFileInfo::exists(scratchPath()));
}

// Files longer than one read: the count is that of the whole text, progress rises to the end,
// and a cancelled count delivers nothing and leaves no scratch file.
TEST_F(FileCount, ReportsProgressAndCanBeCancelled) {
    // Seven words a line in either kind; the final space is never looked at.
    QByteArray text;
    qint64 lines = 0;
    for (; text.size() < 2600000; ++lines)
        text += "lorem ipsum\tdolor \xe9sit\r\namet, consectetur  adipiscing\nelit ";
    const qint64 expected = 7 * lines - 1;
    for (const QString& name : {QStringLiteral("long.txt"), QStringLiteral("long.doc")}) {
        const bool isDocument = name.endsWith(QLatin1String(".doc"));
        const QString path = writeDocument(name, isDocument ? wordDocument(text) : text);
        std::vector<std::pair<qint64, qint64>> seen;
        const CountResult counted = count(path, [&](qint64 done, qint64 total) {
            seen.emplace_back(done, total);
            return true;
        });
        EXPECT_EQ(counted.status, Status::Counted) << counted.error.toStdString();
        EXPECT_EQ(counted.words, expected) << name.toStdString();
        ASSERT_GE(seen.size(), 3u) << name.toStdString();
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_LE(seen[i - 1].first, seen[i].first) << name.toStdString();
        EXPECT_EQ(seen.back().first, seen.back().second) << name.toStdString();

        int calls = 0;
        const CountResult cancelled = count(path, [&](qint64, qint64) { return ++calls < 2; });
        EXPECT_EQ(cancelled.status, Status::Cancelled) << name.toStdString();
        EXPECT_TRUE(folderEntries(programFolder()).isEmpty()) << name.toStdString();
    }
}
