#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace inkhaven::wordcount {

// The word counter of a plain text, fed in pieces of any size so that a file of any length
// is counted with constant memory.
//
// The rule, as the text box the program loads a text into sees it: the text ends at its first
// NUL byte; every line break (CR, LF, CR LF or LF CR) reads as CR LF; the last character of
// that text is never looked at. A word is counted when a space, CR or LF follows it; bytes 1
// to 32 are separators, but only space, CR and LF end a word (a tab joins two words into
// one); every other byte, 128 to 255 included, belongs to a word.
//
// Line breaks need no rewriting to follow that rule: inside the text a break of any form ends
// a word at its first byte and its other bytes change nothing; at the end, a text that ends in
// a break of any form ends in CR LF, whose CR is looked at. So the only thing the rewriting
// decides is the last byte: a final CR or LF is looked at, any other final byte is not.
class WordCounter {
public:
    // Feeds the next bytes of the text. Answers false once a NUL has ended the text; what
    // follows it, in this piece or later ones, is ignored.
    bool feed(const char* data, qsizetype size);
    bool ended() const { return ended_; }
    // The count of the text fed so far, as if it ended here.
    qint64 count() const { return count_ - (lastSpaceEndedWord_ ? 1 : 0); }

private:
    void block(const unsigned char* bytes, int size);

    qint64 count_ = 0;
    bool inWord_ = false;
    // The last byte fed was a space that ended a word: as the last character of the text it
    // is not looked at, so its word does not count unless more text follows.
    bool lastSpaceEndedWord_ = false;
    bool ended_ = false;
};

// The count of a whole text held in memory.
qint64 countWords(QByteArrayView text);

} // namespace inkhaven::wordcount
