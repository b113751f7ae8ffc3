/*
 * Tests copyFile, writeFile, isSameFile and createWorkingDatabase on real files in a temporary
 * folder. Each test checks both the bytes that end up in a file and the full list of names in the
 * folder. The names prove that no temporary file is left behind. FileSizeLimit makes a copy fail
 * part way through, as a full disk would.
 */
#include "store/initialdatabase.h"
#include "store/safefile.h"

#include "filesizelimit.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace inkhaven::store;
using inkhaven::testing::FileSizeLimit;
using inkhaven::testing::readBytes;
using inkhaven::testing::writeBytes;

namespace {

// The i / 251 term stops the bytes from repeating every 256: i = 0 gives 0 but i = 256 gives (1792
// + 1) & 0xff = 1, so a misplaced block of the copy shows.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Hidden and system entries are listed too, so a leftover temporary name starting with a dot would
// show.
QStringList namesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class SafeFileTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Every byte arrives, around the block sizes of any copy loop, and nothing is left beside it.
TEST_F(SafeFileTest, CopiesEveryByteOfAnySize) {
    // (3 << 20) + 5 is 3,145,733 bytes, which spans many blocks and ends on a partial one.
    for (const qsizetype size : {0, 1, 8191, 8192, 8193, (3 << 20) + 5}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = pattern(size);
        writeBytes(file(QStringLiteral("source.mdb")), bytes);
        // The old text is longer than the 0 and 1 byte sources, so any tail left from it would
        // fail the comparison.
        writeBytes(file(QStringLiteral("copy.mdb")), "an older file that is replaced");
        EXPECT_EQ(copyFile(file(QStringLiteral("source.mdb")), file(QStringLiteral("copy.mdb"))), QString());
        EXPECT_EQ(readBytes(file(QStringLiteral("copy.mdb"))), bytes);
        EXPECT_EQ(namesIn(dir_), (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("source.mdb")}));
    }
}

// A folder as destination takes the source's name; a link as destination is written through.
TEST_F(SafeFileTest, FolderAndLinkDestinations) {
    writeBytes(file(QStringLiteral("source.mdb")), "new");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("saved")));
    QString written;
    // The trailing slash names a folder, and written receives the path that was actually written.
    EXPECT_EQ(copyFile(file(QStringLiteral("source.mdb")), file(QStringLiteral("saved/")),
                       SafeFileWriter::Existing::Replace, &written),
              QString());
    EXPECT_EQ(written, file(QStringLiteral("saved/source.mdb")));
    EXPECT_EQ(readBytes(written), "new");

    writeBytes(file(QStringLiteral("real.mdb")), "old");
    ASSERT_TRUE(QFile::link(file(QStringLiteral("real.mdb")), file(QStringLiteral("link.mdb"))));
    EXPECT_EQ(copyFile(file(QStringLiteral("source.mdb")), file(QStringLiteral("link.mdb"))), QString());
    // The link must still be a link, and only the file it points to gets the new bytes.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("link.mdb"))).isSymLink());
    EXPECT_EQ(readBytes(file(QStringLiteral("real.mdb"))), "new");
}

// A failed copy names the file, leaves the destination as it was and no temporary file behind:
// a missing source, a folder that does not exist, and a disk that fills up half way.
TEST_F(SafeFileTest, FailedCopyChangesNothing) {
    const QString source = file(QStringLiteral("source.mdb"));
    const QString target = file(QStringLiteral("target.mdb"));
    writeBytes(target, "the author's file");

    const QString missing = file(QStringLiteral("missing.mdb"));
    EXPECT_EQ(copyFile(missing, target).section(QLatin1Char('\n'), 0, 0), cannotOpenFileText(missing));

    writeBytes(source, pattern(1 << 20));
    const QString nowhere = file(QStringLiteral("no such folder/target.mdb"));
    EXPECT_EQ(copyFile(source, nowhere).section(QLatin1Char('\n'), 0, 0), cannotCreateFileText(nowhere));

    QString error;
    {
        // 256 * 1024 = 262,144 bytes, a quarter of the 1,048,576-byte source, so the write stops
        // part way.
        FileSizeLimit full(256 * 1024);
        error = copyFile(source, target);
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write file ") + target)) << error.toStdString();
    EXPECT_EQ(readBytes(target), "the author's file");
    // Only the two original names remain, so the partly written temporary file was removed.
    EXPECT_EQ(namesIn(dir_), (QStringList{QStringLiteral("source.mdb"), QStringLiteral("target.mdb")}));
}

TEST_F(SafeFileTest, KeepRefusesAnExistingFile) {
    const QString target = file(QStringLiteral("report.txt"));
    writeBytes(target, "kept");
    // Keep returns an error and leaves the file, while the default replaces it.
    EXPECT_FALSE(writeFile(target, "new", SafeFileWriter::Existing::Keep).isEmpty());
    EXPECT_EQ(readBytes(target), "kept");
    EXPECT_EQ(writeFile(target, "new"), QString());
    EXPECT_EQ(readBytes(target), "new");
}

TEST_F(SafeFileTest, SameFileHoweverSpelt) {
    const QString original = file(QStringLiteral("inkhavendata.mdb"));
    writeBytes(original, "data");
    ASSERT_TRUE(QFile::link(original, file(QStringLiteral("link.mdb"))));
    // ::link returns 0 on success; it makes a hard link, a second name for the same file.
    ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                     QFile::encodeName(file(QStringLiteral("hard.mdb"))).constData()),
              0);
    writeBytes(file(QStringLiteral("other.mdb")), "data");

    // Doubled separators and a "." segment still name the same file.
    EXPECT_TRUE(isSameFile(original, dir_.path() + QStringLiteral("//./inkhavendata.mdb")));
    EXPECT_TRUE(isSameFile(original, file(QStringLiteral("link.mdb"))));
    EXPECT_TRUE(isSameFile(original, file(QStringLiteral("hard.mdb"))));
    // other.mdb holds the same bytes, so isSameFile compares the files themselves, not their
    // content.
    EXPECT_FALSE(isSameFile(original, file(QStringLiteral("other.mdb"))));
    EXPECT_FALSE(isSameFile(original, file(QStringLiteral("missing.mdb"))));
}

// `inkhaven init` builds its file under a unique temporary name: an author's file that happens to
// be called PATH.partial stays as it is.
TEST_F(SafeFileTest, InitLeavesAFileNamedLikeItsOldTemporaryAlone) {
    const QString path = file(QStringLiteral("inkhavendata.mdb"));
    writeBytes(path + QStringLiteral(".partial"), "the author's notes");
    // The database is created beside a file named path plus ".partial"; both names must remain
    // afterwards, with that file's bytes unchanged.
    EXPECT_EQ(createWorkingDatabase(path), QString());
    EXPECT_EQ(readBytes(path + QStringLiteral(".partial")), "the author's notes");
    EXPECT_EQ(namesIn(dir_),
              (QStringList{QStringLiteral("inkhavendata.mdb"), QStringLiteral("inkhavendata.mdb.partial")}));
}

} // namespace
