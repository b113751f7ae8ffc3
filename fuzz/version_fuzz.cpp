// Load Projects' check of a chosen file. An even first byte: the rest is the file itself, which
// must be refused with the database layer's message unless it is a working database. An odd
// one: the rest is the version mark of a real working database, which loads exactly when it
// comes at or after the minimum by character code.
#include "fuzzsupport.h"
#include "store/database.h"
#include "store/initialdatabase.h"
#include "store/projectfiles.h"
#include "store/workspace.h"

#include <QFile>
#include <QTemporaryDir>

using namespace inkhaven;

namespace {
QTemporaryDir* folder = nullptr;
QString working;
store::Database* markable = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = new QTemporaryDir();
    working = folder->filePath(QStringLiteral("inkhavendata.mdb"));
    if (!store::createWorkingDatabase(working).isEmpty())
        return 1;
    markable = new store::Database();
    return markable->open(working, QString::fromLatin1(store::Workspace::databaseKey)) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const QString chosen = folder->filePath(QStringLiteral("chosen.mdb"));
        QFile file(chosen);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rest) != rest.size())
            fuzz::fail("cannot write the input file");
        file.close();
        QString error;
        if (store::versionOK(chosen, &error) || error.isEmpty())
            fuzz::fail("a file that is no working database passed or was refused without a reason", rest);
        return 0;
    }
    const QString mark = QString::fromUtf8(rest);
    store::Statement update =
        markable->prepare(QStringLiteral("UPDATE config SET version = ? WHERE itemcode = 'version'"));
    update.bind(1, mark);
    if (!update.exec())
        fuzz::fail("cannot store the mark", markable->lastError().toUtf8());
    QString error;
    const bool loads = store::versionOK(working, &error);
    if (!error.isEmpty())
        fuzz::fail("a working database did not open", error.toUtf8());
    if (loads != (QString::compare(mark, store::minimumVersion(), Qt::CaseSensitive) >= 0))
        fuzz::fail("the version mark was judged wrongly", rest);
    return 0;
}
