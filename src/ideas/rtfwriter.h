#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace inkhaven::ideas {

// A character format property holding the RTF character set (\fcharsetN) of the text's font,
// kept from a document that was read so that its font table is written back with the same sets.
// Text without it is written in character set 0 (ANSI); the text itself is always written as
// Unicode escapes, so the set only tells other programs which glyphs the font is meant for.
inline constexpr int RtfCharsetProperty = QTextFormat::UserProperty + 1;

// The document as Rich Text Format, as Inkhaven stores an idea's body. It holds the paragraphs
// with their alignment and indents, and the characters with their font name, size and
// character set, bold, italic, underline, strike-out, super- and subscript, text and background
// colours; links as HYPERLINK fields; pictures as PNG or JPEG (\pngblip, \jpegblip) with their
// size. Text outside ASCII is written as \uN escapes with a "?" for programs that do not read
// them, so the result is plain ASCII.
QByteArray toRtfBytes(const QTextDocument& document);
QString toRtf(const QTextDocument& document);

} // namespace inkhaven::ideas
