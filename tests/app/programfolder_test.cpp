#include "app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace app = inkhaven::app;
using app::ProgramFolderSource;

namespace {

// An installed copy, as the Debian package puts it: a read-only /usr/bin with /usr/share/inkhaven.
app::ProgramFolderFacts installedFacts() {
    app::ProgramFolderFacts facts;
    facts.executableFolder = QStringLiteral("/usr/bin");
    facts.executableFolderWritable = false;
    facts.installedTree = true;
    facts.userHome = QStringLiteral("/home/ann");
    return facts;
}

} // namespace

// Which folder holds the working database: a wrong row here puts an author's books where the
// next start does not look, or makes an installed copy write beside its executable.
TEST(ProgramFolder, ChoiceFollowsOptionEnvironmentAndKindOfCopy) {
    struct Case {
        const char* what;
        std::function<void(app::ProgramFolderFacts&)> change;
        QString folder;
        ProgramFolderSource source;
    };
    const Case cases[] = {
        {"portable: a writable executable folder outside an installed tree",
         [](auto& f) {
             f.executableFolder = QStringLiteral("/home/ann/inkhaven");
             f.executableFolderWritable = true;
             f.installedTree = false;
         },
         QStringLiteral("/home/ann/inkhaven/"), ProgramFolderSource::Portable},
        {"installed, no XDG_DATA_HOME", [](auto&) {}, QStringLiteral("/home/ann/.local/share/inkhaven/"),
         ProgramFolderSource::UserData},
        {"installed, XDG_DATA_HOME set", [](auto& f) { f.dataHome = QStringLiteral("/data/ann"); },
         QStringLiteral("/data/ann/inkhaven/"), ProgramFolderSource::UserData},
        {"installed, a relative XDG_DATA_HOME is ignored", [](auto& f) { f.dataHome = QStringLiteral("data"); },
         QStringLiteral("/home/ann/.local/share/inkhaven/"), ProgramFolderSource::UserData},
        {"read-only executable folder outside an installed tree",
         [](auto& f) {
             f.executableFolder = QStringLiteral("/opt/inkhaven");
             f.installedTree = false;
         },
         QStringLiteral("/home/ann/.local/share/inkhaven/"), ProgramFolderSource::UserData},
        {"installed tree the user may write into (root, or a prefix in the home folder)",
         [](auto& f) { f.executableFolderWritable = true; }, QStringLiteral("/home/ann/.local/share/inkhaven/"),
         ProgramFolderSource::UserData},
        {"--home wins over everything",
         [](auto& f) {
             f.homeOption = QStringLiteral("/srv/novels");
             f.homeEnvironment = QStringLiteral("/srv/other");
             f.dataHome = QStringLiteral("/data/ann");
         },
         QStringLiteral("/srv/novels/"), ProgramFolderSource::Option},
        {"INKHAVEN_HOME wins over the installed copy's data folder",
         [](auto& f) { f.homeEnvironment = QStringLiteral("/srv/other/"); }, QStringLiteral("/srv/other/"),
         ProgramFolderSource::Environment},
        {"INKHAVEN_HOME wins over the portable folder",
         [](auto& f) {
             f.homeEnvironment = QStringLiteral("/srv/other");
             f.executableFolderWritable = true;
             f.installedTree = false;
         },
         QStringLiteral("/srv/other/"), ProgramFolderSource::Environment},
    };
    for (const Case& c : cases) {
        app::ProgramFolderFacts facts = installedFacts();
        c.change(facts);
        const app::ProgramFolder chosen = app::chooseProgramFolder(facts);
        EXPECT_EQ(chosen.path, c.folder) << c.what;
        EXPECT_EQ(chosen.source, c.source) << c.what;
    }
}

// The facts come from the disk: an executable beside share/inkhaven is an installed copy even
// when its folder is writable (as /usr/bin is for root), one in a build folder is portable.
TEST(ProgramFolder, InstalledTreeIsRecognisedBesideTheExecutable) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("build/src")));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    EXPECT_FALSE(app::programFolderFacts({}, bin).installedTree);
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/share/inkhaven")));
    EXPECT_EQ(app::installedDataFolder(bin), root.filePath(QStringLiteral("usr/share/inkhaven/")));
    EXPECT_TRUE(app::programFolderFacts({}, bin).installedTree);
    const app::ProgramFolderFacts build = app::programFolderFacts({}, root.filePath(QStringLiteral("build/src")));
    EXPECT_FALSE(build.installedTree);
    EXPECT_TRUE(build.executableFolderWritable);
}

// The first start makes the data folder, private to the user, and leaves an existing one alone.
TEST(ProgramFolder, UserDataFolderIsMadeOnceAndPrivate) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = app::userDataFolder({}, home.path());
    EXPECT_EQ(app::makeUserDataFolder(folder), QString());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile keep(folder + QStringLiteral("inkhavendata.mdb"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    EXPECT_EQ(app::makeUserDataFolder(folder), QString());
    EXPECT_TRUE(keep.exists());

    // A file where the folder should be cannot become one.
    QFile blocker(home.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(app::makeUserDataFolder(home.filePath(QStringLiteral("blocked/inkhaven/"))).isEmpty());
}

// Where Help, Content looks for the guide: a portable copy's program folder first, then beside
// the executable (a portable build started with --home), then the installed tree.
TEST(ProgramFolder, UserGuideLocationsGoFromPortableToInstalled) {
    EXPECT_EQ(app::userGuideLocations(QStringLiteral("/home/ann/.local/share/inkhaven/"), QStringLiteral("/usr/bin")),
              (QStringList{QStringLiteral("/home/ann/.local/share/inkhaven/help/index.html"),
                           QStringLiteral("/usr/bin/help/index.html"),
                           QStringLiteral("/usr/share/inkhaven/help/index.html")}));
    EXPECT_EQ(app::userGuideLocations(QStringLiteral("/opt/ink/"), QStringLiteral("/opt/ink")),
              (QStringList{QStringLiteral("/opt/ink/help/index.html"),
                           QStringLiteral("/opt/share/inkhaven/help/index.html")}));
}
