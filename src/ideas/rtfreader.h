#pragma once

#include <QByteArray>
#include <QStringView>

class QTextDocument;

namespace inkhaven::ideas {

// What reading a body found. Reading never fails: whatever could be read is in the document.
struct RtfReadResult {
    // The input began with "{\rtf". Input that does not (an empty body, plain text) is read as
    // plain text, one paragraph per line.
    bool rtf = false;
    // The input ended inside a group, an escape or a picture's data.
    bool truncated = false;
    // Text followed the brace that closed the document, or groups nested deeper than the reader
    // follows; such text was read as if the document went on.
    bool unbalanced = false;
    // Pictures that could not be shown: formats other than PNG and JPEG (metafiles, bitmaps),
    // or data that would not decode. They are not in the document.
    int skippedPictures = 0;

    // The document holds everything the input held that Inkhaven shows; saving it again loses
    // nothing the author could see. A body read otherwise should be stored again only when the
    // author changes it.
    bool whole() const { return !truncated && !unbalanced && skippedPictures == 0; }
};

// Replaces the document's content with the RTF body (its undo history is cleared and it is
// marked unmodified). Reads leniently: unknown control words and ignorable destinations ({\*...})
// are skipped, groups left open or closed once too often end the read with what was read.
// \'hh escapes and 8-bit bytes are read in the document's code page (\ansicpgN) or in the code
// page of the font's character set (\fcharsetN); \uN escapes honour \ucN. Pictures keep their
// PNG or JPEG bytes (see pictures.h).
RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document);
// The same for a body held as text (a database column): characters outside ASCII that stand
// in the text unescaped are taken as themselves rather than as bytes of a code page.
RtfReadResult readRtf(QStringView rtf, QTextDocument& document);

} // namespace inkhaven::ideas
