#include "wordcount/linkedfilecounter.h"

#include "app/linkedcountnotice.h"
#include "support/windowfixture.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace inkhaven;
using namespace inkhaven::wordcount::testing;
using Kind = inkhaven::testing::TestPrompter::Kind;
using Tone = inkhaven::ui::Prompter::Tone;

namespace {

const QString reportText = QStringLiteral("Book Report\r\nTitle: Winter\r\n");

// The real window with a report on the Report page, and a folder of documents apart from the
// program folder.
class LinkedFileCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_.start());
        report_ = window_.find<QPlainTextEdit>(QStringLiteral("Memo1"));
        ASSERT_NE(report_, nullptr);
        report_->setPlainText(reportText);
        reportShown_ = report_->toPlainText();
        ASSERT_FALSE(reportShown_.isEmpty());
    }
    QString document(const QString& name, const QByteArray& bytes) {
        const QString path = documents_.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    wordcount::LinkedFileCounter counter() {
        return wordcount::LinkedFileCounter(window_.workspace().programFolder(), &window_.window());
    }
    // What a count button does with the count: shows what it came to and answers the count.
    std::optional<qint64> delivered(const wordcount::CountBoxResult& counted) {
        ui::PageContext& context = window_.window().pageContext();
        return app::showLinkedCount(counted, context.prompter, context.scratch);
    }
    bool reportKept() const { return report_->toPlainText() == reportShown_; }

    inkhaven::testing::WindowFixture window_;
    QPlainTextEdit* report_ = nullptr;
    QString reportShown_;
    QTemporaryDir documents_;
};

// A long plain text: enough pieces for the count to report progress more than once.
QByteArray longText(qint64* words) {
    QByteArray text;
    qint64 lines = 0;
    for (; text.size() < 3 * 1024 * 1024; ++lines)
        text += "The quick brown fox jumps over the lazy dog.\r\n";
    *words = 9 * lines;
    return text;
}

} // namespace

// A delivered count empties the Report page's text area, says nothing and leaves no scratch file.
TEST_F(LinkedFileCounterTest, DeliversTheCountAndEmptiesTheReportArea) {
    const QString txt = document(QStringLiteral("scene.txt"), "one two three\r\n");
    const QString doc = document(QStringLiteral("book.doc"), wordDocument(QByteArray("a b\r\n\0c d\r\n", 11)));
    EXPECT_EQ(delivered(counter().count(txt)), std::optional<qint64>(3));
    EXPECT_TRUE(report_->toPlainText().isEmpty());

    report_->setPlainText(reportText);
    EXPECT_EQ(delivered(counter().count(doc)), std::optional<qint64>(2));
    EXPECT_TRUE(report_->toPlainText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(window_.folder().file(QStringLiteral("tmpx"))));
    EXPECT_TRUE(window_.prompter().said.empty());
}

// Refusals and failures deliver nothing and leave the report where it was.
TEST_F(LinkedFileCounterTest, RefusalsAndFailuresAreShownAndChangeNothing) {
    EXPECT_EQ(delivered(counter().count(QString())), std::nullopt);
    EXPECT_TRUE(window_.prompter().said.empty()) << "an empty link says nothing";

    EXPECT_EQ(delivered(counter().count(document(QStringLiteral("chapter.rtf"), "{\\rtf1 words}"))), std::nullopt);
    EXPECT_EQ(delivered(counter().count(document(QStringLiteral("chapter.TXT"), "one two\r\n"))), std::nullopt);
    const QString missing = documents_.filePath(QStringLiteral("missing.txt"));
    EXPECT_EQ(delivered(counter().count(missing)), std::nullopt);

    const auto& said = window_.prompter().said;
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0].kind, Kind::Information);
    EXPECT_EQ(said[0].tone, Tone::Refusal);
    EXPECT_EQ(said[0].text, QStringLiteral("RTF word count function not supported!"));
    EXPECT_EQ(said[1].kind, Kind::Information);
    EXPECT_EQ(said[1].tone, Tone::Refusal);
    EXPECT_EQ(said[1].text, QStringLiteral("Unknown file format!"));
    EXPECT_EQ(said[2].kind, Kind::Message);
    EXPECT_EQ(said[2].icon, ui::Prompter::Icon::Error);
    EXPECT_TRUE(said[2].text.contains(missing)) << said[2].text.toStdString();
    EXPECT_TRUE(reportKept());
}

// A long count shows its progress while the window goes on processing events, and the dialog
// is gone when the count is delivered.
TEST_F(LinkedFileCounterTest, ALongCountShowsItsProgress) {
    qint64 words = 0;
    const QString path = document(QStringLiteral("manuscript.txt"), longText(&words));
    bool shown = false;
    QTimer::singleShot(0, &window_.window(), [&] {
        auto* dialog = window_.window().findChild<QProgressDialog*>(QStringLiteral("wordCountProgress"));
        shown = dialog && dialog->isVisible() && dialog->isModal();
    });
    auto counting = counter();
    counting.setProgressDelay(0);
    EXPECT_EQ(delivered(counting.count(path)), std::optional<qint64>(words));
    EXPECT_TRUE(shown) << "no progress dialog while counting";
    EXPECT_EQ(window_.window().findChild<QProgressDialog*>(QStringLiteral("wordCountProgress")), nullptr);
}

// Cancel in the progress dialog ends the count with nothing delivered and nothing changed.
TEST_F(LinkedFileCounterTest, CancelDeliversNothing) {
    qint64 words = 0;
    const QString path = document(QStringLiteral("manuscript.doc"), wordDocument(longText(&words)));
    bool clicked = false;
    QTimer::singleShot(0, &window_.window(), [&] {
        auto* dialog = window_.window().findChild<QProgressDialog*>(QStringLiteral("wordCountProgress"));
        ASSERT_NE(dialog, nullptr);
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    auto counting = counter();
    counting.setProgressDelay(0);
    EXPECT_EQ(delivered(counting.count(path)), std::nullopt);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(reportKept());
    EXPECT_TRUE(window_.prompter().said.empty());
    EXPECT_FALSE(QFileInfo::exists(window_.folder().file(QStringLiteral("tmpx"))));
}
