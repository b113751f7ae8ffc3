/*
 * Turns the 8-bit bytes of RTF text into Unicode for a given Windows code page. codePageOfCharset
 * maps an RTF \fcharset number to a code page, CodePageDecoder::decode picks a decoder for that
 * page, and decoderFor builds Qt decoders by codec name when first needed and caches them,
 * failures included, so each page is looked up only once. Code page 1252, and any page Qt cannot
 * decode, go through the local table instead.
 */
#include "ideas/codepages.h"

#include <array>
#include <string>

namespace inkhaven::ideas {

namespace {

// Code page 1252 from 0x80 to 0x9f; the rest of it is ISO 8859-1. The five bytes the code page
// leaves undefined read as the C1 control characters of the same value, as Windows reads them.
constexpr std::array<char16_t, 32> cp1252High = {0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                                 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
                                                 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                                 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};

QString decode1252(QByteArrayView bytes) {
    // Each byte gives exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xa0 ? cp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// Most pages go by the windows-N name; the listed ones have other names. Example: 1251 gives
// "windows-1251", and 437 gives "IBM437".
std::string codecName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + std::to_string(codePage);
    }
}

} // namespace

// Example: \fcharset204 gives 1251, which codecName turns into "windows-1251". Any number not
// listed gives 0.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 0: // ANSI
    case 2: // Symbol: its glyphs sit where the ANSI letters are
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes) {
    // A page whose decoder is null, because Qt did not accept its name, falls through to the 1252
    // table.
    if (codePage != 1252) {
        if (QStringDecoder* decoder = decoderFor(codePage))
            return decoder->decode(bytes);
    }
    return decode1252(bytes);
}

QStringDecoder* CodePageDecoder::decoderFor(int codePage) {
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
        // Stateless, so each call decodes its bytes on their own and no unfinished multibyte
        // sequence carries over into the next call.
        auto decoder = std::make_unique<QStringDecoder>(codecName(codePage).c_str(), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
        // A null pointer is cached too, so a page Qt does not know does not build a new decoder on
        // every call.
        found = decoders_.emplace(codePage, std::move(decoder)).first;
    }
    return found->second.get();
}

} // namespace inkhaven::ideas
