#pragma once

#include <QList>
#include <QStringView>

namespace inkhaven::ideas {

// Where a web address stands in a text: its first character and its length.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The web addresses in one paragraph, as a rich-text editor marks them while the author types:
// addresses with a scheme (http, https, ftp, file, mailto, news) and those that begin with
// "www.". Punctuation that ends a sentence after an address is not part of it, nor is a
// closing bracket that opens nowhere in the address.
QList<TextSpan> webAddresses(QStringView text);

} // namespace inkhaven::ideas
