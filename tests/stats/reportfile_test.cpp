#include "stats/reportfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace stats = inkhaven::stats;

namespace {
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

// Names in any script survive the file (UTF-8), every line ends with CR LF whatever break the
// text had, an earlier file is replaced whole, and no temporary file is left beside it.
TEST(ReportFile, WritesUtf8LinesWithCrLfAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    const QString text = QStringLiteral("Nick name: Zoë \U0001F600\nName: 李\r\n\r\nEnd\r");
    EXPECT_EQ(stats::saveReportFile(path, text), QString());
    EXPECT_EQ(contents(path), QStringLiteral("Nick name: Zoë \U0001F600\r\nName: 李\r\n\r\nEnd\r\n").toUtf8());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("report.txt")});
}

// A file that cannot be written is named in the error, and what was there stays.
TEST(ReportFile, AFailedSaveNamesTheFileAndKeepsWhatWasThere) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("missing/report.txt"));
    const QString error = stats::saveReportFile(missingFolder, QStringLiteral("text"));
    EXPECT_TRUE(error.contains(missingFolder)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missingFolder));

    const QString folderAsFile = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_TRUE(stats::saveReportFile(folderAsFile, QStringLiteral("text")).contains(folderAsFile));
    EXPECT_TRUE(QFileInfo(folderAsFile).isDir());
}
