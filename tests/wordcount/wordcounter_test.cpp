/*
 * Checks countWords and the incremental WordCounter against referenceCount, a direct, slow reading
 * of the counting rule. Hand-picked corner cases pin down the rule itself, every text of up to
 * seven bytes over six key characters is compared exhaustively, random long texts are fed in
 * random pieces and compared after each piece, and a last test shows that bytes after a NUL are
 * ignored even when they arrive in later feeds.
 */
#include "wordcount/wordcounter.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using inkhaven::wordcount::countWords;
using inkhaven::wordcount::WordCounter;

namespace {

// The counting rule, step by step as written down: the text up to its first NUL with every
// line break made CR LF, then positions 1 to length - 1.
qint64 referenceCount(const QByteArray& bytes) {
    // Without a NUL, indexOf gives -1 and the whole text is kept; otherwise it is cut just before
    // the first NUL.
    const QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    QByteArray loaded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR or LF becomes CR LF, and a directly following byte of the other kind is swallowed:
        // "one\n\rtwo" becomes "one\r\ntwo", but CR CR stays two breaks.
        if (c == '\r' || c == '\n') {
            loaded += "\r\n";
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
        } else {
            loaded += c;
        }
    }
    qint64 count = 0;
    bool inWord = false;
    // The bound i + 1 < size leaves the last byte unexamined, so "one two three" ends with its
    // last word still open and gives 2.
    for (qsizetype i = 0; i + 1 < loaded.size(); ++i) {
        // The cast keeps bytes over 127 from reading as negative, so they fall outside 1 to 32 and
        // start words.
        const auto c = static_cast<unsigned char>(loaded[i]);
        // Only space, CR and LF end a word; tab and the other bytes 1 to 32 neither end nor start
        // one, so "one\ttwo" stays a single word.
        if ((c == ' ' || c == '\r' || c == '\n') && inWord) {
            ++count;
            inWord = false;
        } else if (!(c >= 1 && c <= 32) && !inWord) {
            inWord = true;
        }
    }
    return count;
}

QByteArray bytes(const char* text, qsizetype size) { return QByteArray(text, size); }

} // namespace

TEST(WordCounter, FollowsTheRuleInItsCorners) {
    struct Case {
        QByteArray text;
        qint64 words;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"", 0, "empty text"},
        {"x", 0, "one byte: nothing is looked at"},
        {"\n", 0, "a lone line break"},
        {"a\r", 1, "a final lone CR is a line break, so its word counts"},
        {"one two three\r\n", 3, "final line break"},
        {"one two three", 2, "no final line break: the last word is not followed by anything"},
        {"word ", 0, "the final space is the last character and never looked at"},
        {"one \n", 1, "space then break"},
        {"one\rtwo\r", 2, "lone CRs"},
        {"one\ntwo\n", 2, "lone LFs"},
        {"one\n\rtwo\n\r", 2, "LF CR pairs are one break each"},
        {"one\r\n\r\n\r\ntwo\r\n", 2, "blank lines add no words"},
        {"one   two  three\r\n", 3, "several spaces add no words"},
        {"\r\n\r\n  one two\r\n", 2, "leading blank lines and spaces"},
        {"one\ttwo three\r\n", 2, "a tab joins two words into one"},
        {"one\ftwo\x01three\r\n", 1, "form feed and other control codes join words too"},
        {"\t\tone\r\n", 1, "leading tabs start no word"},
        {"one\t\r\n", 1, "a tab before the break neither ends nor starts a word"},
        {"\xe9t\xe9 \xfc"
         "ber\r\n",
         2, "bytes over 127 are word characters"},
        {"\x80\r\n\x7f\r\n", 2, "a lone high byte and DEL are words"},
        {bytes("one two\r\n\0three four\r\n", 22), 2, "a NUL ends the text"},
        {bytes("\0one two\r\n", 10), 0, "a NUL first"},
        {bytes("one \0two\r\n", 10), 0, "the space before the NUL is the last character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(referenceCount(c.text), c.words) << "the reference itself: " << c.why;
        EXPECT_EQ(countWords(c.text), c.words) << c.why;
    }
}

// Every short text over the characters that matter, so no combination of breaks, enders,
// joiners and NULs escapes the rule.
TEST(WordCounter, AgreesWithTheRuleOnEveryShortText) {
    // Six symbols over lengths 0 to 7 give 1 + 6 + ... + 6^7 = 335923 texts.
    const char alphabet[] = {'a', ' ', '\r', '\n', '\t', '\0'};
    constexpr int symbols = sizeof alphabet;
    for (int length = 0; length <= 7; ++length) {
        int total = 1;
        for (int i = 0; i < length; ++i)
            total *= symbols;
        QByteArray text(length, 'a');
        for (int n = 0; n < total; ++n) {
            // n is written in base 6, digit i choosing byte i, so each text of a length is
            // produced once.
            for (int i = 0, rest = n; i < length; ++i, rest /= symbols)
                text[i] = alphabet[rest % symbols];
            ASSERT_EQ(countWords(text), referenceCount(text)) << text.toPercentEncoding().toStdString();
        }
    }
}

// Long texts fed in pieces of random sizes: words, runs of joiners and breaks that cross the
// counter's internal blocks and the pieces, and the count after each piece is that of the
// text so far.
TEST(WordCounter, CountsTextFedInPiecesLikeTheWholeText) {
    // A fixed seed makes every failing round reproduce.
    std::mt19937 random(20240611);
    // 27 bytes weighted towards word bytes (13), then six spaces, four breaks and four joiners.
    const QByteArray alphabet("aaaaaaaaaZ\xe9\xff\x7f      \r\r\n\n\t\t\x01\x1f", 27);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int round = 0; round < 300; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 700)(random);
        QByteArray text(length, 'a');
        for (char& c : text)
            c = alphabet[pick(random)];
        // One round in ten gets a single NUL at a random position, so feeding past the end is
        // covered.
        if (round % 10 == 0 && length > 0)
            text[std::uniform_int_distribution<int>(0, length - 1)(random)] = '\0';

        WordCounter counter;
        qsizetype fed = 0;
        while (fed < text.size()) {
            const qsizetype piece =
                std::min<qsizetype>(text.size() - fed, std::uniform_int_distribution<int>(1, 150)(random));
            counter.feed(text.constData() + fed, piece);
            fed += piece;
            // After each piece, the count must match the count of the prefix fed so far, even when
            // a word or a CR LF pair is split across pieces.
            ASSERT_EQ(counter.count(), referenceCount(text.left(fed)))
                << "round " << round << " after " << fed << " bytes: " << text.toPercentEncoding().toStdString();
        }
        // ended() reports whether a NUL has been seen.
        EXPECT_EQ(counter.ended(), text.contains('\0'));
    }
}

TEST(WordCounter, IgnoresWhatFollowsTheNulInLaterPieces) {
    WordCounter counter;
    // feed returns true while no NUL has been seen; it returns false for the piece holding the NUL
    // and for every piece after it.
    EXPECT_TRUE(counter.feed("one two\r\n", 9));
    EXPECT_FALSE(counter.feed("three\0", 6));
    EXPECT_FALSE(counter.feed(" four five\r\n", 12));
    // "three" is cut off by the NUL, and its last byte is never examined, so it never ends and the
    // count stays at 2.
    EXPECT_EQ(counter.count(), 2);
}
