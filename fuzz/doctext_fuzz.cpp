// The text of a Word document, taken through the scratch file: any file is counted or refused
// with a message, never more words than the text after byte 2560 could hold, and the scratch
// file is gone afterwards.
#include "fuzzsupport.h"
#include "wordcount/filecount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace inkhaven;

namespace {
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = new QTemporaryDir();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString programFolder = folder->path() + QLatin1Char('/');
    const QString document = folder->filePath(QStringLiteral("input.doc"));
    {
        QFile file(document);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            fuzz::fail("cannot write the input file");
    }
    const wordcount::CountResult result =
        wordcount::countLinkedFile(document, programFolder, wordcount::ScratchFile::Wait::No);
    if (result.status != wordcount::CountResult::Status::Counted)
        fuzz::fail("a readable document was not counted", result.error.toUtf8());
    const qint64 room = qMax<qint64>(0, qint64(size) - 2560);
    if (result.words < 0 || result.words > room)
        fuzz::fail("more words than the text holds bytes");
    if (QFile::exists(programFolder + wordcount::scratchFileName()))
        fuzz::fail("the scratch file stayed");
    return 0;
}
