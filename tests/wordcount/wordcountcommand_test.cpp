/*
 * Runs the built program's wordcount subcommand on files in a temporary folder and checks its exit
 * code, standard output and standard error. The cases show exit code 0 with the count and a
 * newline on success, 2 with a message for a format it will not count, 1 naming a file it cannot
 * read, and 64 with a usage message for a wrong number of arguments. The tests also check that the
 * program's home folder stays empty after the runs.
 */
#include "support/process.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven::wordcount::testing;

namespace {

using CommandRun = inkhaven::testing::ProcessRun;

// `inkhaven --home HOME wordcount ARGS...` on the built program.
CommandRun runWordcount(const QString& home, const QStringList& arguments) {
    return inkhaven::testing::runInkhaven(home, QStringList{QStringLiteral("wordcount")} + arguments);
}

class WordcountCommand : public ::testing::Test {
protected:
    // Documents go under their own temporary folder, not under home_, so the emptiness check on
    // home sees only what the command itself left there.
    QString document(const QString& name, const QByteArray& bytes) {
        const QString path = documents_.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    QString home() const { return home_.path(); }

    QTemporaryDir home_;
    QTemporaryDir documents_;
};

} // namespace

// Scripts read the count from standard output and the kind of failure from the exit code;
// the command needs no database and leaves the program folder empty, scratch file included.
TEST_F(WordcountCommand, PrintsTheCountOrSaysWhyNot) {
    struct Case {
        QString name;
        QByteArray bytes;
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    // The .doc text is 19 bytes, "it's one two", CR LF, a NUL, "more"; the NUL ends the text, so
    // it counts 3. The extension check is case-sensitive: ".TXT" is refused like a name with no
    // extension, while ".rtf" gets its own message.
    const std::vector<Case> cases = {
        {QStringLiteral("chapter.txt"), "one two three\r\n", 0, "3\n", ""},
        {QStringLiteral("chapter.doc"), wordDocument(QByteArray("it's one two\r\n\0more", 19)), 0, "3\n", ""},
        {QStringLiteral("empty.txt"), "", 0, "0\n", ""},
        {QStringLiteral("chapter.rtf"), "{\\rtf1 words}", 2, "", "RTF word count function not supported!\n"},
        {QStringLiteral("chapter.TXT"), "one two three\r\n", 2, "", "Unknown file format!\n"},
        {QStringLiteral("chapter"), "one two three\r\n", 2, "", "Unknown file format!\n"},
    };
    for (const Case& c : cases) {
        const CommandRun run = runWordcount(home(), {document(c.name, c.bytes)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.name.toStdString();
        EXPECT_EQ(run.err, c.err) << c.name.toStdString();
    }
    // Checked once, after every case has run, so no run may leave behind a scratch file.
    EXPECT_TRUE(folderEntries(home()).isEmpty()) << folderEntries(home()).join(QLatin1Char(' ')).toStdString();
}

TEST_F(WordcountCommand, AFileThatCannotBeReadIsNamedOnStandardError) {
    const QString missing = documents_.filePath(QStringLiteral("missing.doc"));
    const CommandRun run = runWordcount(home(), {missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // The standard error bytes are decoded with the local 8-bit encoding before searching for the
    // path as a QString.
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(missing)) << run.err.toStdString();
    EXPECT_TRUE(folderEntries(home()).isEmpty());
}

TEST_F(WordcountCommand, WantsExactlyOneFile) {
    // No argument, a single empty argument and two files each count as not exactly one file: all
    // three give 64 and the usage text.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QString()}, QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}) {
        const CommandRun run = runWordcount(home(), arguments);
        EXPECT_EQ(run.exitCode, 64) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains("usage")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
