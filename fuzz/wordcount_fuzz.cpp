// The word counter: a text fed in pieces of any size counts as the whole text does. The first
// bytes of the input choose the piece sizes, the rest is the text.
#include "fuzzsupport.h"
#include "wordcount/wordcounter.h"

using namespace inkhaven;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t pieces[2] = {data[0], data[1]};
    const QByteArray text = fuzz::bytes(data + 2, size - 2);
    const qint64 whole = wordcount::countWords(text);
    wordcount::WordCounter counter;
    qsizetype at = 0;
    for (int i = 0; at < text.size(); ++i) {
        const qsizetype piece = qMin<qsizetype>(text.size() - at, pieces[i % 2]);
        counter.feed(text.constData() + at, piece);
        at += piece;
        if (pieces[0] == 0 && pieces[1] == 0)
            break;
    }
    if (at == text.size() && counter.count() != whole)
        fuzz::fail("the count depends on how the text was fed", text);
    if (whole < 0 || whole > text.size())
        fuzz::fail("more words than bytes", text);
    return 0;
}
