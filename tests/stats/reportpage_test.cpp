// The Report page: the book report in its text area, saved to a file or copied.
#include "app/reportpage.h"
#include "stats/bookreport.h"
#include "stats/reportfile.h"
#include "support/windowfixture.h"
#include "tree/codetree.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inkhaven;
using inkhaven::testing::TestPrompter;
using inkhaven::testing::WindowFixture;
using Tone = ui::Prompter::Tone;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A book with a character, a plot and a chapter with a cast scene, its trees stored.
struct ReportWindow : WindowFixture {
    qint64 book = fixture().book(QStringLiteral("Saga"), {{"genre", "Fantasy"}, {"synopsis", "One.\nTwo."}});
    ReportWindow() {
        inkhaven::testing::Fixture& f = fixture();
        f.character(book, QStringLiteral("Ann"), {{"name", "Ann Lee"}});
        f.plot(book, QStringLiteral("Main"), {{"title", "The quest"}});
        f.chapter(book, QStringLiteral("Ch 1"), {{"title", "Start"}});
        const qint64 scene = f.scene(book, QStringLiteral("Sc 1"), {{"plotcode", "Main"}});
        f.cast(book, scene, QStringLiteral("Ann"));
        f.setTree(book, QStringLiteral("treeplot"), QStringLiteral("Main\r\n"));
        f.setTree(book, QStringLiteral("treeplotsection"), QStringLiteral("Ch 1\r\n\tSc 1\r\n"));
    }
    QPlainTextEdit* area() { return find<QPlainTextEdit>(QStringLiteral("Memo1")); }
    QString expectedReport() {
        const stats::StoredTrees trees = stats::readStoredTrees(fixture().database(), book);
        return stats::createbookreport(fixture().database(), book, trees.plots, trees.structure).text;
    }
};

} // namespace

// "Create Book Report" shows the report's lines; saving writes them CR LF ended, replacing a file
// that is there; copying puts the area's text (edits included) on the clipboard.
TEST(ReportPage, ShowsSavesAndCopiesTheReport) {
    ReportWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet9"));
    w.click(QStringLiteral("ReportCreate"));
    const QString report = w.expectedReport();
    ASSERT_TRUE(report.contains(QStringLiteral("Characters: Ann.\r\n")));
    EXPECT_EQ(w.area()->toPlainText(), QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(w.prompter().said.empty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saga.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    w.prompter().saveFileNames = {path, dir.filePath(QStringLiteral("typed"))};
    w.click(QStringLiteral("ReportSave"));
    EXPECT_EQ(w.prompter().fileFilters.value(0), QStringLiteral("Text files (*.txt)"));
    EXPECT_EQ(fileBytes(path), report.toUtf8());
    EXPECT_EQ(w.prompter().said.back().tone, Tone::Information);
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Report saved to file ") + path);
    // A name typed without an extension is saved as a text file.
    w.click(QStringLiteral("ReportSave"));
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("typed.txt"))), report.toUtf8());

    w.area()->appendPlainText(QStringLiteral("My note"));
    w.click(QStringLiteral("ReportCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w.area()->toPlainText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("My note")));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("Report Copied to Clipboard!"));
}

// The report follows the trees as the author sees them, even before they are stored.
TEST(ReportPage, FollowsTheTreesAsShown) {
    ReportWindow w;
    w.fixture().chapter(w.book, QStringLiteral("Ch 2"), {{"title", "Later"}});
    ASSERT_TRUE(w.start());
    tree::CodeTree& chapters = w.workspace().chapterTree();
    chapters.insert(chapters.root(), 0, QStringLiteral("Ch 2"));
    w.showPage(QStringLiteral("TabSheet9"));
    w.click(QStringLiteral("ReportCreate"));
    const QString shown = w.area()->toPlainText();
    const qsizetype later = shown.indexOf(QStringLiteral("Chapter: Ch 2\n"));
    ASSERT_GE(later, 0) << shown.toStdString();
    EXPECT_LT(later, shown.indexOf(QStringLiteral("Chapter: Ch 1\n")));
}

// After "Clear Report" there is nothing to save or copy: the blue messages, no file dialog.
TEST(ReportPage, NothingToSaveOrCopyAfterClear) {
    ReportWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet9"));
    w.click(QStringLiteral("ReportCreate"));
    w.click(QStringLiteral("ReportClear"));
    EXPECT_TRUE(w.area()->toPlainText().isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w.click(QStringLiteral("ReportSave"));
    w.click(QStringLiteral("ReportCopy"));
    ASSERT_EQ(w.prompter().said.size(), 2u);
    EXPECT_EQ(w.prompter().said[0].tone, Tone::Information);
    EXPECT_EQ(w.prompter().said[0].text, QStringLiteral("No Reports to save!"));
    EXPECT_EQ(w.prompter().said[1].tone, Tone::Information);
    EXPECT_EQ(w.prompter().said[1].text, QStringLiteral("No Report to copy!"));
    EXPECT_TRUE(w.prompter().fileFilters.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// A file that cannot be written: the error names it, the area keeps the report, and a cancelled
// dialog does nothing at all.
TEST(ReportPage, UnwritableFileIsReportedAndTheAreaKept) {
    ReportWindow w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet9"));
    w.click(QStringLiteral("ReportCreate"));
    const QString shown = w.area()->toPlainText();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/saga.txt"));
    w.prompter().saveFileNames = {path};
    w.click(QStringLiteral("ReportSave"));
    ASSERT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.prompter().said[0].kind, TestPrompter::Kind::Message);
    EXPECT_EQ(w.prompter().said[0].icon, ui::Prompter::Icon::Error);
    EXPECT_TRUE(w.prompter().said[0].text.contains(path)) << w.prompter().said[0].text.toStdString();
    EXPECT_EQ(w.area()->toPlainText(), shown);

    w.prompter().saveFileNames = {QString()}; // cancelled
    w.click(QStringLiteral("ReportSave"));
    EXPECT_EQ(w.prompter().said.size(), 1u);
    EXPECT_EQ(w.area()->toPlainText(), shown);
}

// With no saved book there is nothing to report; the area stays as it was.
TEST(ReportPage, NoBookNoReport) {
    WindowFixture w;
    ASSERT_TRUE(w.start());
    w.showPage(QStringLiteral("TabSheet9"));
    auto* area = w.find<QPlainTextEdit>(QStringLiteral("Memo1"));
    area->setPlainText(QStringLiteral("notes"));
    w.click(QStringLiteral("ReportCreate"));
    EXPECT_EQ(w.prompter().lastText(), QStringLiteral("No book created!"));
    EXPECT_EQ(area->toPlainText(), QStringLiteral("notes"));
}
