// Feeds the RTF reader any bytes. Besides not crashing, what it read must survive being written
// and read again unchanged: the text, and the written body itself.
#include "ideas/plaintext.h"
#include "ideas/rtfreader.h"
#include "ideas/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

void fail(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "%s\n--- first:\n%s\n--- second:\n%s\n", what, first.constData(), second.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(silent); // damaged pictures make the image decoders talk
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    inkhaven::ideas::readRtf(input, document);

    const QByteArray written = inkhaven::ideas::toRtfBytes(document);
    QTextDocument again;
    if (!inkhaven::ideas::readRtf(written, again).whole())
        fail("a body as Inkhaven writes it was not read whole", written, QByteArray());
    if (inkhaven::ideas::plainText(again) != inkhaven::ideas::plainText(document))
        fail("writing and reading changed the text", inkhaven::ideas::plainText(document).toUtf8(),
             inkhaven::ideas::plainText(again).toUtf8());
    if (const QByteArray rewritten = inkhaven::ideas::toRtfBytes(again); rewritten != written)
        fail("writing what was read changed the body", written, rewritten);
    return 0;
}
