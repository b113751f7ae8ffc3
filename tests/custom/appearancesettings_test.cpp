/*
 * Tests how appearance settings are read and written: the style-number text, the stored colour
 * numbers and the desktop's named colours, loading and saving the config rows of a working
 * database, and the check that names the first unreadable line of a tree text. The ConfigRows
 * fixture edits a fresh database's config rows directly through Fixture, so a test sets or drops
 * rows first and only then calls open to let the Workspace see them. Both loadconfig and
 * saveconfig report rows they could not find and any read error in a ConfigOutcome, which the
 * tests check next to the settings themselves.
 */
#include "custom/appearancesettings.h"
#include "custom/treetextcheck.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

using namespace inkhaven::custom;
using inkhaven::store::Workspace;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

namespace {

// The config rows of a fresh working database, changed as a test needs, then opened.
class ConfigRows : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder must come before db, whose initializer
    // asks it for the database path.
    TempProgramFolder folder;
    Fixture db{folder.databasePath()};
    Workspace ws;

    // A column name cannot be a bound parameter, so it is spliced into the SQL in brackets while
    // the value and item code are bound. A failing ASSERT_TRUE here leaves only this helper, not
    // the calling test.
    void set(const char* item, const QString& column, const QVariant& value) {
        inkhaven::store::Statement update =
            db.database().prepare(QStringLiteral("UPDATE config SET [%1] = ? WHERE itemcode = ?").arg(column));
        update.bind(1, value);
        update.bind(2, QString::fromLatin1(item));
        ASSERT_TRUE(update.exec()) << db.database().lastError().toStdString();
    }
    void drop(const char* item) {
        inkhaven::store::Statement del = db.database().prepare(QStringLiteral("DELETE FROM config WHERE itemcode = ?"));
        del.bind(1, QString::fromLatin1(item));
        ASSERT_TRUE(del.exec());
    }
    // Returns the raw stored value, so a test can tell text from number, as with fontstyle held as
    // the text "12".
    QVariant stored(const char* item, const char* column) {
        return db.value(QStringLiteral("SELECT [%1] FROM config WHERE itemcode = ?").arg(QString::fromLatin1(column)),
                        {QString::fromLatin1(item)});
    }
    // Must follow any set or drop, so the workspace opens on the rows as the test left them.
    void open() {
        ws.setProgramFolder(folder.path());
        ASSERT_TRUE(ws.open()) << ws.lastError().toStdString();
    }
};

} // namespace

// The style text: the sum of bold 1, italic 2, underline 4, strike-out 8; higher bits are dropped
// and anything but a decimal integer is refused.
TEST(StyleText, ReadsAndWritesTheStyleSum) {
    // An empty optional means the text is refused. For "19", 16 + 2 + 1, the 16 lies above
    // strike-out and is dropped, leaving Bold | Italic.
    const struct {
        const char* text;
        std::optional<int> style;
    } cases[] = {
        {"0", 0},
        {"3", Bold | Italic},
        {"12", Underline | StrikeOut},
        {"5", Bold | Underline},
        {"15", 15},
        {"16", 0},
        {"19", Bold | Italic},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"3.0", std::nullopt},
        {"0x3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str2fstyle(QString::fromLatin1(c.text)), c.style) << c.text;
    EXPECT_EQ(fstyle2str(Bold | Italic), QStringLiteral("3"));
    // 4 + 8 + 32 = 44; the 32 is above the four style bits and is dropped, so the text is "12".
    EXPECT_EQ(fstyle2str(Underline | StrikeOut | 32), QStringLiteral("12"));
}

TEST(StoredColours, PlainAndNamedColours) {
    // The red component goes to the low byte: 0x12, 0x34, 0x56 packs as 0x563412.
    EXPECT_EQ(storedPlainColour(255, 0, 0), 0x0000FF) << "red in the low byte";
    EXPECT_EQ(storedPlainColour(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(storedSystemColour(SystemColour::Highlight), qint32(0xFF00000D));
    EXPECT_EQ(systemColour(qint32(0xFF000005)), SystemColour::Window);
    // Both the 0xFF000000 and 0x80000000 forms are expected to map back to named colours. An index
    // outside the named set, and a plain colour, give no named colour.
    EXPECT_EQ(systemColour(qint32(0x8000000F)), SystemColour::ButtonFace) << "the older named form";
    EXPECT_EQ(systemColour(qint32(0xFF0000C8)), std::nullopt) << "an index no desktop names";
    EXPECT_EQ(systemColour(0x0000FF), std::nullopt);
}

// What a stored file holds comes back as it was, the desktop's named colours included.
TEST_F(ConfigRows, SavedSettingsReadBackUnchanged) {
    // Opened first because saveconfig writes through ws.database() and ws.config().
    open();
    AppearanceSettings settings;
    settings.selectorsFont = {QStringLiteral("Serif"), 0x0000FF, 11, Bold | Italic, 238};
    settings.selectorColour = storedSystemColour(SystemColour::HotLight);
    settings.gridColour = storedSystemColour(SystemColour::MenuBar);
    settings.labelsFont = {QStringLiteral("Sans"), storedSystemColour(SystemColour::WindowText), 9,
                           Underline | StrikeOut, 0};
    settings.labelsColour = 0xFF0000;
    settings.editsFont = {QStringLiteral("Mono"), 0, 12, 0, 1};
    settings.editsColour = qint32(0x80000008);
    const ConfigOutcome saved = saveconfig(ws.database(), ws.config(), settings);
    EXPECT_TRUE(saved.missingRows.isEmpty());
    EXPECT_TRUE(saved.error.isEmpty()) << saved.error.toStdString();
    EXPECT_EQ(stored("label", "fontstyle"), QVariant(QStringLiteral("12")));
    // selectorColour, a named colour here, is expected in the bgcolor column of the bookselect
    // row.
    EXPECT_EQ(stored("bookselect", "bgcolor").toLongLong(), qint32(0xFF00001A));
    // The older named form is stored as it is, not rewritten into the other form.
    EXPECT_EQ(stored("form", "bgcolor").toLongLong(), qint32(0x80000008)) << "written as read";

    AppearanceSettings read;
    const ConfigOutcome loaded = loadconfig(ws.config(), read);
    EXPECT_TRUE(loaded.missingRows.isEmpty());
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    // The whole struct is compared, so every field set above must survive the round trip.
    EXPECT_EQ(read, settings);
}

// A missing row is reported once and leaves its group alone; the other rows are still handled.
TEST_F(ConfigRows, MissingRowIsReportedAndSkipped) {
    // The label row is removed before opening, so loadconfig finds it missing.
    drop("label");
    set("form", QStringLiteral("fontsize"), 14);
    open();
    AppearanceSettings settings;
    settings.labelsFont.name = QStringLiteral("Untouched");
    const ConfigOutcome loaded = loadconfig(ws.config(), settings);
    EXPECT_EQ(loaded.missingRows, QStringList{QStringLiteral("label")});
    EXPECT_TRUE(loaded.error.isEmpty());
    EXPECT_EQ(settings.labelsFont.name, QStringLiteral("Untouched"));
    // The form row comes after label in the reading, so this shows the missing row did not stop
    // it.
    EXPECT_EQ(settings.editsFont.size, 14) << "the row after the missing one is read";

    settings.editsFont.size = 16;
    const ConfigOutcome saved = saveconfig(ws.database(), ws.config(), settings);
    EXPECT_EQ(saved.missingRows, QStringList{QStringLiteral("label")});
    EXPECT_EQ(stored("form", "fontsize").toInt(), 16);
    // Saving does not put the dropped row back; the three remaining rows are all there is.
    EXPECT_EQ(db.count(QStringLiteral("config")), 3) << "no row is added";
}

// An unreadable value stops the reading there: what came before stays, nothing after is read.
TEST_F(ConfigRows, UnreadableValueStopsTheReading) {
    const struct {
        const char* item;
        const char* column;
        QVariant value;
    } cases[] = {
        {"label", "fontstyle", QStringLiteral("abc")},
        {"label", "fontsize", QVariant()},
        {"label", "bgcolor", QStringLiteral("blue")},
    };
    // Each pass reuses the same database, so the bad column is set back to "1" at the end of the
    // pass and only that pass's bad value is present.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Closed before editing so the next open reads the changed rows; on the first pass the
        // workspace has not been opened yet.
        ws.close();
        set("bookselect", QStringLiteral("fontsize"), 13);
        set("form", QStringLiteral("fontsize"), 15);
        set(c.item, QString::fromLatin1(c.column), c.value);
        open();
        AppearanceSettings settings;
        const ConfigOutcome loaded = loadconfig(ws.config(), settings);
        EXPECT_TRUE(loaded.error.contains(QString::fromLatin1(c.column))) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.error.contains(QStringLiteral("\"label\""))) << loaded.error.toStdString();
        // bookselect is read before label and form after it, so 13 arrives and 15 does not.
        EXPECT_EQ(settings.selectorsFont.size, 13) << "read before the bad value";
        EXPECT_EQ(settings.editsFont.size, 0) << "not read after it";
        set(c.item, QString::fromLatin1(c.column), QStringLiteral("1"));
    }
}

TEST(TreeTextCheck, NamesTheFirstLineThatCannotBeRead) {
    const struct {
        const char* text;
        int badLine; // 0: readable
    } cases[] = {
        {"", 0},
        {"Ch1\r\n\tSc1\r\n\tSc2\r\nCh2\r\n", 0},
        {"Ch1\r\n\t\tSc1\r\n", 2},
        {"Ch1\n\tSc1\n\t\t\tX\n", 3},
        {"\tCh1\r\n", 0},
    };
    for (const auto& c : cases) {
        const auto problem = treeTextProblem(QString::fromLatin1(c.text));
        EXPECT_EQ(problem ? problem->line : 0, c.badLine) << c.text;
    }
}
