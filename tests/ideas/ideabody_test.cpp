/*
 * Drives the ideas page through the IdeasWindow helper to check the rich-text body. It covers
 * formatting buttons and the toolbar state, storing on leave or F4, bodies whose RTF cannot be
 * read whole, picture insertion, the character-map launcher, clickable web addresses and
 * persistence across a restart. Each test seeds categories and ideas, calls start and
 * showIdeasPage, and then acts through clicks and key presses. Results are checked against the
 * fixture's stored columns and the prompter's recorded messages, dialogs and launches.
 */
#include "ideaswindow.h"

#include "ideas/pictures.h"
#include "ideas/rtfreader.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace inkhaven::testing;
namespace ideas = inkhaven::ideas;

namespace {

const QString travel = QStringLiteral("Travel");

// Selects the first occurrence of a word in the body.
void selectWord(IdeasWindow& w, const QString& word) {
    // find returns a null cursor when the word is absent; the assertion stops the calling test
    // there, before an empty selection is set.
    QTextCursor found = w.body()->document()->find(word);
    ASSERT_FALSE(found.isNull()) << word.toStdString();
    w.body()->setTextCursor(found);
}

// Gives the character format in force at the first letter of the first occurrence of a word.
QTextCharFormat formatOf(IdeasWindow& w, const QString& word) {
    const QTextCursor found = w.body()->document()->find(word);
    QTextCursor inside(w.body()->document());
    // A cursor reports the format of the character before its position, so it is set one past the
    // word's start; exactly at the start it would read the character before the word.
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat();
}

// The original bytes of every picture in a stored body.
std::vector<QByteArray> storedPictures(const QString& rtf) {
    // Reads the stored RTF into a scratch document and collects the bytes encodedPicture keeps for
    // each image fragment; images with no stored picture are skipped.
    QTextDocument document;
    ideas::readRtf(QStringView(rtf), document);
    std::vector<QByteArray> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                if (const auto picture =
                        ideas::encodedPicture(document, it.fragment().charFormat().toImageFormat().name()))
                    pictures.push_back(picture->bytes);
    return pictures;
}

// PATH for one test.
class ScopedPath {
public:
    // Replaces PATH on construction and restores the saved value on destruction, so the test's
    // PATH ends with its scope.
    explicit ScopedPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~ScopedPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

} // namespace

// The italic button adds italic to the selection when it goes down and removes it when it goes
// up; the buttons follow the style of what is selected.
TEST(IdeaBody, ItalicTwiceSetsThenRemovesItalic) {
    IdeasWindow w;
    w.category(travel);
    // The body has "early" in bold, so the bold button's state can be checked against a fully and
    // a partly bold selection.
    const qint64 idea = w.idea(QStringLiteral("Trams"), travel, {{"Des", "{\\rtf1 Ride {\\b early} today}"}});
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    w.enter(w.body());

    selectWord(w, QStringLiteral("Ride"));
    w.click(QStringLiteral("IdeaItalic"));
    EXPECT_TRUE(formatOf(w, QStringLiteral("Ride")).fontItalic());
    EXPECT_TRUE(w.find<QAction>(QStringLiteral("IdeaItalic"))->isChecked());
    // Applying italic switches the toolbar from its shown state to "off/off/on", the same state
    // typing gives.
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("off/off/on")) << "formatting is editing";
    w.click(QStringLiteral("IdeaItalic"));
    EXPECT_FALSE(formatOf(w, QStringLiteral("Ride")).fontItalic());
    EXPECT_FALSE(w.find<QAction>(QStringLiteral("IdeaItalic"))->isChecked());

    selectWord(w, QStringLiteral("early"));
    EXPECT_TRUE(w.find<QAction>(QStringLiteral("IdeaBold"))->isChecked());
    selectWord(w, QStringLiteral("Ride early"));
    // The selection "Ride early" mixes plain and bold text, so the bold button reads unchecked.
    EXPECT_FALSE(w.find<QAction>(QStringLiteral("IdeaBold"))->isChecked()) << "only part of it is bold";

    w.click(QStringLiteral("IdeaAlignCentre"));
    EXPECT_TRUE(w.find<QAction>(QStringLiteral("IdeaAlignCentre"))->isChecked());
    EXPECT_FALSE(w.find<QAction>(QStringLiteral("IdeaAlignLeft"))->isChecked());
    w.click(QStringLiteral("IdeaSave"));
    // Centring writes the RTF \qc control into the stored body, while the plain text stays as it
    // was.
    EXPECT_TRUE(w.stored(idea, QStringLiteral("Des")).contains(QStringLiteral("\\qc")));
    EXPECT_EQ(w.storedBodyText(idea), QStringLiteral("Ride early today"));
}

// The body is stored when the idea is left for another, and F4 saves an idea being edited.
TEST(IdeaBody, IsStoredWhenTheIdeaIsLeftOrF4IsPressed) {
    IdeasWindow w;
    w.category(travel);
    const qint64 trams = w.idea(QStringLiteral("Trams"), travel, {{"Des", "{\\rtf1 Ride early.}"}});
    const qint64 train = w.idea(QStringLiteral("Train"), travel, {{"Des", "{\\rtf1 Night.}"}});
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    // The first idea is current when the page opens, so this text goes into "Trams".
    w.typeIntoBody(QStringLiteral(" Sit left."));
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("off/off/on"));
    // Moving to row 1 stores "Trams" and loads "Train", and the toolbar returns to "on/on/off".
    clickRow(w.list(), 1);
    EXPECT_EQ(w.storedBodyText(trams), QStringLiteral("Ride early. Sit left."));
    EXPECT_EQ(w.body()->toPlainText(), QStringLiteral("Night."));
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/on/off"));

    w.typeIntoBody(QStringLiteral(" Sleeper."));
    w.showPage(QStringLiteral("TabSheet1"));
    // With another page shown, F4 must leave the idea alone.
    w.pressF4();
    EXPECT_EQ(w.storedBodyText(train), QStringLiteral("Night.")) << "F4 on another page leaves ideas alone";
    w.showIdeasPage();
    w.enter(w.body());
    w.pressF4();
    EXPECT_EQ(w.storedBodyText(train), QStringLiteral("Night. Sleeper."));
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("on/on/off"));
    // Typing on without leaving the body is editing again.
    QTest::keyClicks(w.body(), QStringLiteral("!"));
    EXPECT_EQ(toolbarState(w, "Idea"), QStringLiteral("off/off/on"));
}

// A body that cannot be read whole shows what could be read, says so, and stays stored as it
// was through looking and through changes of the title, until the author changes the body.
TEST(IdeaBody, BodyNotReadWholeStaysStoredUntilTheAuthorChangesIt) {
    // Both groups are left unclosed, so the reader cannot read the body whole.
    const QString damaged = QStringLiteral("{\\rtf1\\ansi Kept text {\\b and bold");
    IdeasWindow w;
    w.category(travel);
    const qint64 idea = w.idea(QStringLiteral("Damaged"), travel, {{"Des", damaged}});
    w.idea(QStringLiteral("Other"), travel);
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    EXPECT_EQ(w.body()->toPlainText(), QStringLiteral("Kept text and bold"));
    EXPECT_TRUE(w.find<QLabel>(QStringLiteral("IdeaBodyNotice"))->isVisible());
    w.enter(w.body());
    clickRow(w.list(), 1);
    // The notice belongs to the damaged idea and hides once another idea is shown.
    EXPECT_FALSE(w.find<QLabel>(QStringLiteral("IdeaBodyNotice"))->isVisible());
    clickRow(w.list(), 0);
    typeOver(w.title(), QStringLiteral("Damaged, renamed"));
    w.click(QStringLiteral("IdeaSave"));
    EXPECT_EQ(w.stored(idea, QStringLiteral("Title")), QStringLiteral("Damaged, renamed"));
    // A title change saves the title only; the damaged RTF is stored unchanged.
    EXPECT_EQ(w.stored(idea, QStringLiteral("Des")), damaged);

    w.typeIntoBody(QStringLiteral("."));
    w.click(QStringLiteral("IdeaSave"));
    EXPECT_EQ(w.storedBodyText(idea), QStringLiteral("Kept text and bold."));
    // Once the author edits the body, it is written out fresh and ends with a closing brace again.
    EXPECT_TRUE(w.stored(idea, QStringLiteral("Des")).trimmed().endsWith(QLatin1Char('}'))) << "stored whole again";
}

// "Insert Image" leaves the picture on the clipboard and pastes it at the caret with its own
// bytes; a file that is no picture shows the loader's error and inserts nothing.
TEST(IdeaBody, InsertImageKeepsThePictureAsGiven) {
    QTemporaryDir files;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    const QString jpeg = files.filePath(QStringLiteral("photo.jpg"));
    // The file is saved as a JPEG, so a store that re-encoded it as PNG would fail the byte
    // comparison below.
    ASSERT_TRUE(image.save(jpeg, "JPG", 95));
    QFile jpegFile(jpeg);
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpegFile.readAll();
    const QString broken = files.filePath(QStringLiteral("broken.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A valid PNG signature followed by junk, so the loader starts reading and then fails.
        file.write("\x89PNG\r\n\x1a\n not really");
    }

    IdeasWindow w;
    w.category(travel);
    const qint64 idea = w.idea(QStringLiteral("Trams"), travel, {{"Des", "{\\rtf1 Before after}"}});
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    w.enter(w.body());
    QTextCursor caret = w.body()->textCursor();
    // Position 7 falls just after "Before ", where the picture is expected to land.
    caret.setPosition(7);
    w.body()->setTextCursor(caret);

    // The prompter answers the next file dialog with this queued path.
    w.prompter().openFileNames.push_back(broken);
    w.click(QStringLiteral("IdeaInsertImage"));
    ASSERT_FALSE(w.prompter().said.empty());
    EXPECT_EQ(w.prompter().said.back().kind, TestPrompter::Kind::Message);
    EXPECT_FALSE(w.prompter().lastText().isEmpty());
    // No object replacement character means no picture was inserted.
    EXPECT_FALSE(w.body()->toPlainText().contains(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(w.prompter().fileFilters.isEmpty());
    // The file dialog's last filter must offer JPEG files.
    EXPECT_TRUE(w.prompter().fileFilters.back().contains(QStringLiteral("*.jpg")));

    w.prompter().openFileNames.push_back(jpeg);
    w.click(QStringLiteral("IdeaInsertImage"));
    EXPECT_EQ(w.body()->toPlainText(),
              QStringLiteral("Before ") + QChar::ObjectReplacementCharacter + QStringLiteral("after"));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    w.click(QStringLiteral("IdeaSave"));
    const std::vector<QByteArray> pictures = storedPictures(w.stored(idea, QStringLiteral("Des")));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], jpegBytes) << "the JPEG is stored byte for byte, not encoded again";
}

// "Character map" starts the first character map found on the PATH, or says that none is there.
TEST(IdeaBody, CharacterMapStartsTheDesktopsProgramOrSaysThereIsNone) {
    // An empty temporary folder serves as the whole PATH, so no character map can be found at
    // first.
    QTemporaryDir bin;
    IdeasWindow w;
    w.category(travel);
    w.idea(QStringLiteral("Trams"), travel);
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    {
        ScopedPath path(bin.path());
        w.click(QStringLiteral("IdeaCharacterMap"));
        EXPECT_TRUE(w.prompter().startedPrograms.isEmpty());
        ASSERT_FALSE(w.prompter().said.empty());
        EXPECT_EQ(w.prompter().said.back().tone, TestPrompter::Tone::Refusal);
        EXPECT_TRUE(w.prompter().lastText().contains(QStringLiteral("character map")));

        const QString program = bin.filePath(QStringLiteral("kcharselect"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A minimal shell script made owner-executable is enough for the lookup to find
        // kcharselect.
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Clearing drops the earlier refusal, so the check that nothing was said applies to this
        // click alone.
        w.prompter().clear();
        w.click(QStringLiteral("IdeaCharacterMap"));
        EXPECT_EQ(w.prompter().startedPrograms, QStringList{program});
        EXPECT_TRUE(w.prompter().said.empty());
    }
}

// A click on a web address opens it; a click on other text does not.
TEST(IdeaBody, ClickOnAWebAddressOpensIt) {
    IdeasWindow w;
    w.category(travel);
    // "Times at " is 9 characters, so the address takes positions 9 to 30, which is 22 characters.
    w.idea(QStringLiteral("Trams"), travel, {{"Des", "{\\rtf1 Times at www.example.org/tram28 daily.}"}});
    ASSERT_TRUE(w.start());
    w.showIdeasPage();

    // The address is marked on screen.
    w.body()->viewport()->repaint();
    const QList<QTextLayout::FormatRange> marks = w.body()->document()->firstBlock().layout()->formats();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].start, 9);
    EXPECT_EQ(marks[0].length, 22);
    EXPECT_TRUE(marks[0].format.fontUnderline());

    const auto pointAt = [&](int position) {
        QTextCursor cursor(w.body()->document());
        cursor.setPosition(position);
        // Shifting 3 pixels right lands the click inside the character that follows the position
        // rather than on its left edge.
        return w.body()->cursorRect(cursor).center() + QPoint(3, 0);
    };
    // Position 2 is inside "Times", which is not part of the address.
    QTest::mouseClick(w.body()->viewport(), Qt::LeftButton, {}, pointAt(2));
    EXPECT_TRUE(w.prompter().openedLinks.isEmpty());
    QTest::mouseClick(w.body()->viewport(), Qt::LeftButton, {}, pointAt(12));
    EXPECT_EQ(w.prompter().openedLinks, QStringList{QStringLiteral("www.example.org/tram28")});
    // A right click on the address opens it as well, which makes two opened links.
    QTest::mouseClick(w.body()->viewport(), Qt::RightButton, {}, pointAt(14));
    EXPECT_EQ(w.prompter().openedLinks.size(), 2);
    // The marking is done through layout formats, so the document must not count as modified.
    EXPECT_FALSE(w.body()->document()->isModified()) << "marking addresses is no change to the body";
}

// An idea typed and saved, then the program closed at once, is there after the next start.
TEST(IdeaBody, SavedIdeaIsThereAfterARestart) {
    IdeasWindow w;
    w.category(travel);
    ASSERT_TRUE(w.start());
    w.showIdeasPage();
    // The new idea is typed into an empty category and saved with one bold word.
    w.click(QStringLiteral("IdeaCreateNew"));
    QTest::keyClicks(w.title(), QStringLiteral("Lisbon"));
    w.typeIntoBody(QStringLiteral("Ride the tram"));
    selectWord(w, QStringLiteral("tram"));
    w.click(QStringLiteral("IdeaBold"));
    w.click(QStringLiteral("IdeaSave"));

    // The restart checks that the save reached the store, rather than only the widgets.
    ASSERT_TRUE(w.restart());
    w.showIdeasPage();
    EXPECT_EQ(w.listed(), QStringList{QStringLiteral("Lisbon")});
    EXPECT_EQ(w.body()->toPlainText(), QStringLiteral("Ride the tram"));
    EXPECT_EQ(formatOf(w, QStringLiteral("tram")).fontWeight(), QFont::Bold);
    // Only the selected word became bold; the rest of the body keeps its normal weight.
    EXPECT_NE(formatOf(w, QStringLiteral("Ride")).fontWeight(), QFont::Bold);
}
