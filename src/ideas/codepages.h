#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <unordered_map>

namespace inkhaven::ideas {

// The Windows code page that an RTF font's character set (\fcharsetN) stands for; 0 where the
// character set names none of its own (the default set, which follows the document's code page).
int codePageOfCharset(int charset);

// Decodes the 8-bit text of RTF documents (\'hh escapes and raw bytes) in Windows code pages,
// one decoder per code page, made when first needed. Code page 1252 is decoded from a table of
// its own since nearly every document uses it; a code page that Qt does not know reads as 1252.
class CodePageDecoder {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder* decoderFor(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

} // namespace inkhaven::ideas
