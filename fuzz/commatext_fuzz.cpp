// The comma text of the pick lists: any text reads into items; items written and read again
// come back unchanged (a list that reads back from its own text is the fixed point).
#include "fuzzsupport.h"
#include "store/commatext.h"

#include <QStringList>

using namespace inkhaven;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QStringList items = store::fromCommaText(text);
    const QString written = store::toCommaText(items);
    if (store::fromCommaText(written) != items)
        fuzz::fail("items written as comma text read back differently", written.toUtf8());

    // The input's lines taken as items: any item survives the round trip.
    QStringList lines = text.split(u'\n');
    if (lines.size() == 1 && lines[0].isEmpty())
        lines.clear();
    if (store::fromCommaText(store::toCommaText(lines)) != lines)
        fuzz::fail("items did not survive the comma text", store::toCommaText(lines).toUtf8());
    return 0;
}
