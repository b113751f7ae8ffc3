#include "wordcount/wordcounter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace inkhaven::wordcount {
namespace {

// One bit per byte of a block of 64: bytes that belong to a word, bytes that end one, NULs.
struct Masks {
    quint64 word = 0;
    quint64 ender = 0;
    quint64 nul = 0;
};

#if defined(__SSE2__)
quint64 bitsOf(__m128i lanes) { return static_cast<quint64>(static_cast<unsigned>(_mm_movemask_epi8(lanes))); }

Masks masksOf(const unsigned char* bytes) {
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    Masks m;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const __m128i ender =
            _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        // Saturating subtraction leaves zero exactly for the bytes 0 to 32.
        const __m128i notWord = _mm_cmpeq_epi8(_mm_subs_epu8(v, space), zero);
        const int shift = 16 * part;
        m.word |= (~bitsOf(notWord) & 0xFFFFu) << shift;
        m.ender |= bitsOf(ender) << shift;
        m.nul |= bitsOf(_mm_cmpeq_epi8(v, zero)) << shift;
    }
    return m;
}
#else
Masks masksOf(const unsigned char* bytes) {
    Masks m;
    for (int i = 0; i < 64; ++i) {
        const unsigned char c = bytes[i];
        const quint64 bit = quint64(1) << i;
        if (c > 32)
            m.word |= bit;
        else if (c == ' ' || c == '\r' || c == '\n')
            m.ender |= bit;
        else if (c == 0)
            m.nul |= bit;
    }
    return m;
}
#endif

} // namespace

bool WordCounter::feed(const char* data, qsizetype size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    while (!ended_ && size >= 64) {
        block(bytes, 64);
        bytes += 64;
        size -= 64;
    }
    if (!ended_ && size > 0) {
        unsigned char tail[64] = {};
        std::memcpy(tail, bytes, static_cast<size_t>(size));
        block(tail, static_cast<int>(size));
    }
    return !ended_;
}

// Counts the first size bytes of a block of 64 readable bytes.
void WordCounter::block(const unsigned char* bytes, int size) {
    const Masks m = masksOf(bytes);
    quint64 valid = size == 64 ? ~quint64(0) : (quint64(1) << size) - 1;
    if (const quint64 nul = m.nul & valid) {
        valid = (quint64(1) << std::countr_zero(nul)) - 1;
        ended_ = true;
    }
    const int length = std::popcount(valid);
    if (length == 0)
        return;
    const quint64 word = m.word & valid;
    const quint64 ender = m.ender & valid;
    // Separators that neither start nor end a word: they carry the state of the byte before.
    const quint64 carry = valid & ~word & ~ender;
    const quint64 before = inWord_ ? 1 : 0;
    // inWord has bit i set when the text is inside a word after byte i: byte i belongs to a
    // word, or it carries and the run of carrying bytes it stands in follows a word byte. The
    // addition fills exactly the runs of carrying bytes whose first byte follows a word byte.
    const quint64 starts = ((word << 1) | before) & carry;
    const quint64 inWord = word | (((starts + carry) ^ carry) & carry);
    const quint64 inWordBefore = (inWord << 1) | before;
    count_ += std::popcount(ender & inWordBefore);
    inWord_ = (inWord >> (length - 1)) & 1;
    lastSpaceEndedWord_ = bytes[length - 1] == ' ' && ((inWordBefore >> (length - 1)) & 1);
}

qint64 countWords(QByteArrayView text) {
    WordCounter counter;
    counter.feed(text.data(), text.size());
    return counter.count();
}

} // namespace inkhaven::wordcount
