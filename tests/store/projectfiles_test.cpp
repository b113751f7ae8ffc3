/*
 * Tests loading and saving whole project files against the working database. The fixture opens a
 * workspace on a book "Current" and keeps the working database's bytes from just after opening.
 * Every refusal or failure is then checked against those bytes and against the title of the first
 * book. Helpers build real project databases whose version row is set, removed or kept, a file
 * made with another key, and files of non-database bytes. versionOK is tested on its own first.
 * Then loadProjects is checked for backups, refusals, failed copies and restores, and saveProjects
 * for copies and refusals.
 */
#include "store/backups.h"
#include "store/initialdatabase.h"
#include "store/projectfiles.h"
#include "store/safefile.h"
#include "store/schema.h"
#include "store/workspace.h"
#include "support/files.h"
#include "support/fixedclock.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::FileSizeLimit;
using inkhaven::testing::Fixture;
using inkhaven::testing::readBytes;
using inkhaven::testing::TempProgramFolder;
using inkhaven::testing::writeBytes;
using Outcome = ProjectFileResult::Outcome;

namespace {

void run(Fixture& db, const QString& sql, const QVariantList& values = {}) {
    Statement statement = db.database().prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values[i]);
    // ASSERT_TRUE needs a void function, and on failure it returns only from this helper; the
    // database's last error is streamed so the failing statement can be seen.
    ASSERT_TRUE(statement.exec()) << db.database().lastError().toStdString();
}

// A project file of this format with one book; its version row changed or removed on request.
enum class VersionRow { Keep, Set, Remove };
// The path is returned as given, so a test can build a file and name it in one expression.
QString projectFile(const QString& path, const QString& book, VersionRow row = VersionRow::Keep,
                    const QString& version = QString()) {
    // EXPECT_EQ is used because ASSERT cannot return from a function that yields a value; an empty
    // string is success.
    EXPECT_EQ(createWorkingDatabase(path), QString());
    Fixture db(path);
    db.book(book);
    if (row == VersionRow::Set)
        run(db, QStringLiteral("UPDATE config SET version = ? WHERE itemcode = 'version'"), {version});
    else if (row == VersionRow::Remove)
        run(db, QStringLiteral("DELETE FROM config WHERE itemcode = 'version'"));
    return path;
}

// A database of the same schema, made with another key.
QString otherKeyFile(const QString& path) {
    Database db;
    EXPECT_TRUE(db.open(path, QStringLiteral("another key"), Database::Mode::Create));
    EXPECT_TRUE(db.execScript(schemaCreateSql()));
    // The version row holds BETA01, the same mark that VersionCheck accepts, so a refusal of this
    // file comes from opening it and not from its mark.
    EXPECT_TRUE(db.execScript(QStringLiteral("INSERT INTO config (itemcode, version) VALUES ('version', 'BETA01')")));
    return path;
}

// The bytes follow a fixed formula, so every run writes the same file: i = 1 gives 131 + 7 = 138,
// and i = 2 gives 269 & 0xff = 13.
QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 7) & 0xff);
    return bytes;
}

// The cases agree with a character-code comparison against BETA01. BETA1 passes because '1' sorts
// after '0', BETA fails as a prefix of BETA01, and 1.0 fails because '1' sorts before 'B'.
TEST(VersionCheck, MarkComparedByCharacterCode) {
    QTemporaryDir dir;
    struct Case {
        const char* version;
        bool loadable;
    };
    for (const Case& c :
         {Case{"BETA01", true}, Case{"BETA02", true}, Case{"BETA1", true}, Case{"BETA", false}, Case{"1.0", false}}) {
        SCOPED_TRACE(c.version);
        const QString path = projectFile(dir.filePath(QString::fromLatin1(c.version) + QStringLiteral(".mdb")),
                                         QStringLiteral("Book"), VersionRow::Set, QString::fromLatin1(c.version));
        // error is preset, so the check below proves that versionOK clears it on a readable file
        // rather than leaving it alone.
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(versionOK(path, &error), c.loadable);
        EXPECT_EQ(error, QString());
    }
    QString error;
    // A file with no version row is refused with error still empty.
    EXPECT_FALSE(versionOK(
        projectFile(dir.filePath(QStringLiteral("norow.mdb")), QStringLiteral("Book"), VersionRow::Remove), &error));
    EXPECT_EQ(error, QString()) << "a missing row is the red refusal, not a database error";
}

// Files that do not open as a project database carry the database layer's message.
TEST(VersionCheck, UnreadableFilesGiveTheDatabaseMessage) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    writeBytes(text, "Chapter one. It was a dark and stormy night.\n");
    const QString block = dir.filePath(QStringLiteral("block.mdb"));
    writeBytes(block, noise(8192));
    // missing.mdb is never written, so the loop also covers a path that does not exist.
    for (const QString& path : {otherKeyFile(dir.filePath(QStringLiteral("other.mdb"))), text, block,
                                dir.filePath(QStringLiteral("missing.mdb"))}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(versionOK(path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// The working database with the book "Current", opened as at start-up, and a folder for the
// author's project files.
class ProjectFilesTest : public ::testing::Test {
protected:
    // The braces end the Fixture's life before the workspace opens the same file.
    void SetUp() override {
        {
            Fixture db(folder_.databasePath());
            db.book(QStringLiteral("Current"));
        }
        workspace_.setProgramFolder(folder_.path());
        ASSERT_TRUE(workspace_.open()) << workspace_.lastError().toStdString();
        // The snapshot is taken after open, so whatever opening itself writes is part of the
        // baseline that expectUntouched compares.
        before_ = readBytes(folder_.databasePath());
    }

    QString document(const QString& name) const { return documents_.filePath(name); }
    // A closed workspace or an empty book view yields "<closed>", so a failed load shows as a
    // readable mismatch instead of a read from a closed view.
    QString firstBook() {
        if (!workspace_.isOpen() || !workspace_.book().first())
            return QStringLiteral("<closed>");
        return workspace_.book().text(QStringLiteral("title"));
    }
    // The working database is as it was, and open.
    void expectUntouched() {
        EXPECT_EQ(readBytes(folder_.databasePath()), before_);
        EXPECT_EQ(firstBook(), QStringLiteral("Current"));
    }
    // A fresh Backups on the working database path lists what is on disk now, not what an earlier
    // object saw.
    QStringList backups() const { return Backups(folder_.databasePath()).list(); }

    TempProgramFolder folder_;
    QTemporaryDir documents_;
    Workspace workspace_;
    QByteArray before_;
};

// A successful load reports Done, and the working file becomes a byte copy of the chosen one.
// Exactly one backup is made, and it holds the bytes from before the load.
TEST_F(ProjectFilesTest, LoadReplacesTheWorkingDatabaseAfterABackup) {
    const QString chosen = projectFile(document(QStringLiteral("other projects.mdb")), QStringLiteral("Loaded"));
    const ProjectFileResult loaded = loadProjects(workspace_, chosen);
    EXPECT_EQ(loaded.outcome, Outcome::Done) << loaded.message.toStdString();
    EXPECT_EQ(loaded.message, chosen + QStringLiteral(" projects loaded!"));
    EXPECT_EQ(firstBook(), QStringLiteral("Loaded"));
    EXPECT_EQ(readBytes(folder_.databasePath()), readBytes(chosen));

    ASSERT_EQ(backups(), QStringList{loaded.backup});
    EXPECT_EQ(readBytes(loaded.backup), before_);
}

// Refused or unreadable files change nothing and make no backup.
TEST_F(ProjectFilesTest, LoadRefusalsChangeNothing) {
    // A symbolic link to the working database is a different spelling of the same file, so it must
    // be refused like the file itself.
    const QString link = document(QStringLiteral("link.mdb"));
    ASSERT_TRUE(QFile::link(folder_.databasePath(), link));
    struct Case {
        QString path;
        Outcome outcome;
        QString message; // empty: the database layer's own message
    };
    // Version problems are Refused with wrongVersionText, and a file under another key Failed with
    // the database's message. The link and the "./" spelling are refused as the working database;
    // for the latter the message names the path without "./".
    const Case cases[] = {
        {projectFile(document(QStringLiteral("old.mdb")), QStringLiteral("Old"), VersionRow::Set,
                     QStringLiteral("BETA")),
         Outcome::Refused, wrongVersionText()},
        {projectFile(document(QStringLiteral("unmarked.mdb")), QStringLiteral("Old"), VersionRow::Remove),
         Outcome::Refused, wrongVersionText()},
        {otherKeyFile(document(QStringLiteral("other key.mdb"))), Outcome::Failed, QString()},
        {link, Outcome::Refused, workingDatabaseChosenText(link)},
        {folder_.path() + QStringLiteral("./inkhavendata.mdb"), Outcome::Refused,
         workingDatabaseChosenText(folder_.path() + QStringLiteral("inkhavendata.mdb"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ProjectFileResult loaded = loadProjects(workspace_, c.path);
        EXPECT_EQ(loaded.outcome, c.outcome);
        if (c.message.isEmpty())
            EXPECT_FALSE(loaded.message.isEmpty());
        else
            EXPECT_EQ(loaded.message, c.message);
        expectUntouched();
    }
    // No case got as far as making a backup.
    EXPECT_EQ(backups(), QStringList());
}

// A copy that fails half way (a full disk) or whose source is gone by the time it starts leaves
// the working database whole and the workspace open on it.
TEST_F(ProjectFilesTest, LoadWhoseCopyFailsKeepsTheWorkingDatabase) {
    const QString large = projectFile(document(QStringLiteral("large.mdb")), QStringLiteral("Large"));
    {
        Fixture db(large);
        // The synopsis of 3 << 20 = 3,145,728 characters makes the chosen file large, while the
        // limit set below stays at least 1 MiB and twice the working database's size.
        db.book(QStringLiteral("Long"), {{QStringLiteral("synopsis"), QString(3 << 20, QLatin1Char('w'))}});
    }
    ProjectFileResult loaded;
    {
        FileSizeLimit full(qMax<qint64>(1 << 20, 2 * before_.size()));
        loaded = loadProjects(workspace_, large);
    }
    EXPECT_EQ(loaded.outcome, Outcome::Failed);
    // The message names the working database, so the copy failed while writing it; expectUntouched
    // then shows the old bytes survived.
    EXPECT_TRUE(loaded.message.startsWith(QStringLiteral("Cannot write file ") + folder_.databasePath()))
        << loaded.message.toStdString();
    expectUntouched();

    const QString vanishing = projectFile(document(QStringLiteral("vanishing.mdb")), QStringLiteral("Gone"));
    // Deleting the file when the workspace reports closed makes it vanish once loadProjects has
    // closed the workspace, so it is the copy that finds it gone.
    const auto removeChosen = QObject::connect(&workspace_, &Workspace::closed, [&] { QFile::remove(vanishing); });
    loaded = loadProjects(workspace_, vanishing);
    // Disconnecting keeps later closes of the workspace from running the handler.
    QObject::disconnect(removeChosen);
    EXPECT_EQ(loaded.outcome, Outcome::Failed);
    // Only the first line is compared, since copy errors may carry more lines after it.
    EXPECT_EQ(loaded.message.section(QLatin1Char('\n'), 0, 0), cannotOpenFileText(vanishing));
    expectUntouched();
    EXPECT_EQ(backups(), QStringList()) << "nothing was replaced, so there is nothing to keep";
}

// A file with the right mark but without the whole schema fails the start-up checks after the
// copy: the previous projects come back from the backup.
TEST_F(ProjectFilesTest, LoadOfAFileThatDoesNotOpenRestoresTheBackup) {
    const QString chosen = projectFile(document(QStringLiteral("partial.mdb")), QStringLiteral("Partial"));
    {
        Fixture db(chosen);
        // The file keeps a valid mark but lacks the Ideas table, so it passes the version check
        // and fails only after the copy.
        run(db, QStringLiteral("DROP TABLE Ideas"));
    }
    const ProjectFileResult loaded = loadProjects(workspace_, chosen);
    EXPECT_EQ(loaded.outcome, Outcome::Failed);
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("Ideas"))) << loaded.message.toStdString();
    EXPECT_TRUE(loaded.message.endsWith(QStringLiteral("The previous projects were restored.")));
    // The byte comparison shows the backup was put back whole, not merely that some database
    // opens.
    expectUntouched();
}

// Loading the oldest backup when the folder is full keeps it until it has been copied.
TEST_F(ProjectFilesTest, LoadOfTheOldestBackupSparesIt) {
    inkhaven::testing::FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    // The clock moves 60 seconds between backups, so each of the Backups::kept backups gets its
    // own time and the folder is full.
    for (int i = 0; i < Backups::kept; ++i, clock.advanceSeconds(60))
        ASSERT_EQ(Backups(folder_.databasePath()).make().error, QString());
    // The last entry of the list is taken as the oldest backup.
    const QString oldest = backups().last();
    const ProjectFileResult loaded = loadProjects(workspace_, oldest);
    EXPECT_EQ(loaded.outcome, Outcome::Done) << loaded.message.toStdString();
    // The oldest backup was copied from the working database, so loading it brings back "Current".
    EXPECT_EQ(firstBook(), QStringLiteral("Current"));
    EXPECT_TRUE(QFile::exists(oldest));
}

TEST_F(ProjectFilesTest, SaveCopiesTheWorkingDatabase) {
    const QString chosen = document(QStringLiteral("saved.mdb"));
    writeBytes(chosen, "an older save");
    // The edit needs a current row, so the view is moved to one first.
    ASSERT_TRUE(workspace_.book().last());
    // An unsaved edit is dropped, as closing drops it; the views are closed and opened again.
    ASSERT_TRUE(workspace_.book().setValue(QStringLiteral("title"), QStringLiteral("Unsaved")));
    QSignalSpy closed(&workspace_, &Workspace::closed);
    QSignalSpy opened(&workspace_, &Workspace::opened);
    const ProjectFileResult saved = saveProjects(workspace_, chosen);
    EXPECT_EQ(saved.outcome, Outcome::Done) << saved.message.toStdString();
    EXPECT_EQ(saved.message, QStringLiteral("Projects saved as ") + chosen);
    // The saved bytes equal the snapshot, so the earlier text and the unsaved title are both gone
    // from the file.
    EXPECT_EQ(readBytes(chosen), before_);
    EXPECT_EQ(firstBook(), QStringLiteral("Current"));
    // Browse state shows the edit was dropped when the views were closed and opened again.
    EXPECT_EQ(workspace_.book().state(), TableView::State::Browse);
    // Each spy counts one signal, so the save closes and reopens the workspace exactly once.
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(opened.size(), 1);

    // A folder receives the working database's file name.
    ASSERT_TRUE(QDir(documents_.path()).mkdir(QStringLiteral("sets")));
    // The folder exists, so the copy is named after the working database's file.
    const ProjectFileResult inFolder = saveProjects(workspace_, document(QStringLiteral("sets")));
    EXPECT_EQ(inFolder.outcome, Outcome::Done);
    EXPECT_EQ(inFolder.path, document(QStringLiteral("sets/inkhavendata.mdb")));
    EXPECT_EQ(readBytes(inFolder.path), before_);
}

TEST_F(ProjectFilesTest, SaveRefusalsAndFailuresKeepTheWorkspaceOpen) {
    // The program folder names the working database itself.
    ProjectFileResult saved = saveProjects(workspace_, folder_.path());
    EXPECT_EQ(saved.outcome, Outcome::Refused);
    EXPECT_EQ(saved.message, workingDatabaseChosenText(folder_.databasePath()));
    expectUntouched();

    // Saving into a folder that does not exist fails on creating the file, and the message's first
    // line names it.
    const QString nowhere = document(QStringLiteral("no such folder/saved.mdb"));
    saved = saveProjects(workspace_, nowhere);
    EXPECT_EQ(saved.outcome, Outcome::Failed);
    EXPECT_EQ(saved.message.section(QLatin1Char('\n'), 0, 0), cannotCreateFileText(nowhere));
    expectUntouched();
}

} // namespace
