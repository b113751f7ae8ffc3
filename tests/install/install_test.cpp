#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/singlecopy.h"
#include "support/process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace app = inkhaven::app;
namespace identity = inkhaven::app::identity;

namespace {

using inkhaven::testing::ProcessRun;

// A program's run with its output as text.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

Outcome run(const QString& program, const QStringList& arguments) {
    const ProcessRun done = inkhaven::testing::runProgram(program, arguments);
    return {done.exitCode, QString::fromUtf8(done.out), QString::fromUtf8(done.err)};
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The build installed once into a temporary prefix, shared by the tests of this file.
class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(prefix_->isValid());
        const Outcome done = run(QStringLiteral(INKHAVEN_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(INKHAVEN_BUILD_DIR),
                                  QStringLiteral("--prefix"), prefix_->path()});
        installError_ = done.code == 0 ? QString() : done.out + done.err;
    }
    static void TearDownTestSuite() { prefix_.reset(); }

    void SetUp() override { ASSERT_TRUE(installError_.isEmpty()) << installError_.toStdString(); }

    static QString installed(const QString& relative) { return prefix_->filePath(relative); }
    static QString dataFile(const QString& relative) {
        return installed(QStringLiteral(INKHAVEN_DATA_DIR "/../") + relative);
    }
    static QString desktopEntry() {
        return dataFile(QStringLiteral("applications/%1.desktop").arg(QLatin1String(identity::applicationId)));
    }
    static QString metainfo() {
        return dataFile(QStringLiteral("metainfo/%1.metainfo.xml").arg(QLatin1String(identity::applicationId)));
    }
    static QString manPage() { return installed(QStringLiteral(INKHAVEN_MANDIR "/man1/inkhaven.1")); }
    static QString guideFolder() { return installed(QStringLiteral(INKHAVEN_DATA_DIR "/help")); }

    // A validator of the desktop, or an empty text when this machine lacks it.
    static QString tool(const char* name) { return QStandardPaths::findExecutable(QLatin1String(name)); }

private:
    static inline std::unique_ptr<QTemporaryDir> prefix_;
    static inline QString installError_;
};

} // namespace

// Every file the desktop needs lands where it looks: a missing size or a misnamed file shows
// as a program without an icon, a menu entry, or a guide.
TEST_F(InstalledTree, HoldsTheProgramItsDesktopFilesAndTheGuide) {
    const QFileInfo executable(installed(QStringLiteral("bin/inkhaven")));
    EXPECT_TRUE(executable.isFile() && executable.isExecutable());
    EXPECT_TRUE(QFileInfo(desktopEntry()).isFile());
    EXPECT_TRUE(QFileInfo(metainfo()).isFile());
    EXPECT_TRUE(QFileInfo(manPage()).isFile());
    const QString icons = dataFile(QStringLiteral("icons/hicolor/"));
    const QString icon = QLatin1String(identity::applicationId);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image(icons + QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(icon));
        EXPECT_EQ(image.size(), QSize(size, size)) << "icon of size " << size;
    }
    EXPECT_TRUE(QFileInfo(icons + QStringLiteral("scalable/apps/%1.svg").arg(icon)).isFile());

    // Every page of the guide exists and each of its links to another page leads to one.
    ASSERT_TRUE(QFileInfo(guideFolder() + QStringLiteral("/index.html")).isFile());
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
    QDirIterator pages(guideFolder(), {QStringLiteral("*.html")});
    int pageCount = 0;
    while (pages.hasNext()) {
        const QString page = pages.next();
        ++pageCount;
        for (const auto& match : link.globalMatch(readText(page)))
            EXPECT_TRUE(QFileInfo(guideFolder() + QLatin1Char('/') + match.captured(1)).isFile())
                << page.toStdString() << " links to " << match.captured(1).toStdString();
    }
    EXPECT_GE(pageCount, 4);
}

// The desktop entry passes the desktop's validator, starts the installed program and names
// the window class the program really sets, so that the desktop matches its windows to it.
TEST_F(InstalledTree, DesktopEntryIsValidAndMatchesTheProgram) {
    QSettings entry(desktopEntry(), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")).toString(), QLatin1String(identity::applicationName));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QLatin1String(identity::applicationId));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/") + exec.section(QLatin1Char(' '), 0, 0))).isExecutable())
        << exec.toStdString();
    const QString categories = readText(desktopEntry()).section(QStringLiteral("Categories="), 1).section('\n', 0, 0);
    EXPECT_TRUE(categories.split(QLatin1Char(';')).contains(QStringLiteral("Office")));
    EXPECT_TRUE(categories.split(QLatin1Char(';')).contains(QStringLiteral("WordProcessor")));

    const QString validator = tool("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils); scripts/install-deps installs it";
    const Outcome validated = run(validator, {desktopEntry()});
    EXPECT_EQ(validated.code, 0);
    EXPECT_TRUE((validated.out + validated.err).isEmpty()) << (validated.out + validated.err).toStdString();
}

// The metainfo file that software centres read passes AppStream's validator without a word.
TEST_F(InstalledTree, MetainfoIsValid) {
    const QString text = readText(metainfo());
    EXPECT_TRUE(text.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>")
                                  .arg(QLatin1String(identity::applicationId))));
    const QString validator = tool("appstreamcli");
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (appstream); scripts/install-deps installs it";
    const Outcome validated = run(
        validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), metainfo()});
    EXPECT_EQ(validated.code, 0) << validated.out.toStdString() << validated.err.toStdString();
    EXPECT_FALSE(
        validated.out.contains(QRegularExpression(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption)))
        << validated.out.toStdString();
}

// The man page formats without a warning and names every command and option the program's
// own usage text lists, the environment it reads and its exit codes.
TEST_F(InstalledTree, ManPageFormatsCleanlyAndCoversTheCommandLine) {
    // What the page says, read from its source with the formatting requests taken out.
    QString words = readText(manPage());
    EXPECT_FALSE(words.contains(QLatin1Char('@'))) << "a value the build should have filled in";
    words.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    words.replace(QStringLiteral("\\-"), QStringLiteral("-"));

    QStringList expected;
    for (const QString& line : app::usageText().split(QLatin1Char('\n'))) {
        // "  init PATH   ...", "  --home DIR   ...", "  -h, --help   ..."
        if (!line.startsWith(QStringLiteral("  ")))
            continue;
        for (const QString& word : line.trimmed().section(QStringLiteral("  "), 0, 0).split(QLatin1Char(' ')))
            if (const QString bare = word.toLower() == word
                                         ? QString(word).remove(QRegularExpression(QStringLiteral("[\\[\\],]")))
                                         : QString();
                !bare.isEmpty())
                expected << bare;
    }
    expected << QStringLiteral("report") << QStringLiteral("stats") << QStringLiteral("--book")
             << QStringLiteral("INKHAVEN_HOME") << QStringLiteral("XDG_DATA_HOME") << QStringLiteral("EXIT STATUS")
             << QStringLiteral("inkhavendata.mdb") << QStringLiteral("backups");
    for (const QString& word : expected)
        EXPECT_TRUE(words.contains(word)) << "the man page does not mention " << word.toStdString();
    const QString exitStatus = words.section(QStringLiteral("EXIT STATUS"), 1);
    for (const char* code : {"0", "1", "2", "64"})
        EXPECT_TRUE(exitStatus.contains(QStringLiteral(".B %1\n").arg(QLatin1String(code))))
            << "the man page does not explain exit code " << code;

    const QString man = tool("man");
    const QString groff = tool("groff");
    if (man.isEmpty() && groff.isEmpty())
        GTEST_SKIP() << "neither man nor groff is installed (man-db, groff-base); scripts/install-deps installs them";
    const Outcome formatted =
        !man.isEmpty() ? run(man, {QStringLiteral("--warnings"), QStringLiteral("-l"), manPage()})
                       : run(groff, {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), manPage()});
    EXPECT_EQ(formatted.code, 0);
    EXPECT_TRUE(formatted.err.isEmpty()) << formatted.err.toStdString();
}

// Started as the desktop menu starts it, the installed copy keeps its data in the user's data
// folder: it makes a working database there on its first start and holds the single-copy lock
// of that folder, while a portable copy's folder stays free.
TEST_F(InstalledTree, InstalledCopyStartsOnTheUsersDataFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings entry(desktopEntry(), QSettings::IniFormat);
    const QString exec = entry.value(QStringLiteral("Desktop Entry/Exec")).toString().section(QLatin1Char(' '), 0, 0);

    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("INKHAVEN_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(environment);
    copy.start(installed(QStringLiteral("bin/") + exec), {});
    ASSERT_TRUE(copy.waitForStarted());

    const QString dataFolder = home.filePath(QStringLiteral(".local/share/inkhaven/"));
    const QString database = dataFolder + QStringLiteral("inkhavendata.mdb");
    const bool made = QTest::qWaitFor([&] { return QFileInfo::exists(database); }, 60000);
    EXPECT_TRUE(made) << "no working database in " << dataFolder.toStdString();
    EXPECT_EQ(copy.state(), QProcess::Running) << copy.readAllStandardError().toStdString();
    if (made) {
        app::SingleCopy sameFolder(dataFolder);
        EXPECT_FALSE(sameFolder.acquire()) << "the installed copy holds the lock of its data folder";
        app::SingleCopy portable(installed(QStringLiteral("bin/")));
        EXPECT_TRUE(portable.acquire()) << "a copy on another folder may run beside it";
        EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("bin/inkhavendata.mdb"))));
    }
    copy.kill();
    copy.waitForFinished();
    // The killed copy's lock is stale now; taking it over and letting go tidies up after it.
    app::SingleCopy tidy(dataFolder);
    EXPECT_TRUE(tidy.acquire());
}
