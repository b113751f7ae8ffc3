#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextDocument>

#include <optional>

class QTextCursor;
class QTextImageFormat;

namespace inkhaven::ideas {

// Pictures in a body. A picture lives in the document twice under one name: decoded, as the
// image resource the editor paints from, and as the file's own PNG or JPEG bytes under
// OriginalPictureResource, so that saving writes exactly the bytes that were read or inserted
// and a picture never loses quality by being opened and saved again.
inline constexpr int OriginalPictureResource = QTextDocument::UserResource + 1;

enum class PictureFormat { Png, Jpeg };

struct EncodedPicture {
    QByteArray bytes;
    PictureFormat format = PictureFormat::Png;
    QSize pixelSize; // the picture's own size in pixels
};

// The format of encoded picture bytes by their signature, if they are PNG or JPEG.
std::optional<PictureFormat> pictureFormatOf(const QByteArray& bytes);

// Adds a picture to the document and answers its resource name, or an empty name when the
// bytes are not a picture Qt can decode. PNG and JPEG bytes are kept as they are; a picture in
// any other format is kept as PNG. The name is derived from the bytes, so the same picture
// placed twice is stored once. `pixelSize`, when given, receives the picture's size.
QString addPicture(QTextDocument& document, const QByteArray& bytes, QSize* pixelSize = nullptr);
// Adds a decoded picture, kept as PNG (lossless).
QString addPicture(QTextDocument& document, const QImage& image);

// Inserts a picture at the cursor, at its own size. Answers false, inserting nothing, when
// the bytes are not a picture.
bool insertPicture(QTextCursor& cursor, const QByteArray& bytes);
bool insertPicture(QTextCursor& cursor, const QImage& image);

// The encoded bytes to save for the picture a document shows under an image format's name:
// the kept original where there is one, otherwise whatever the document holds for the name
// (a decoded image or encoded bytes of another format, such as a pasted picture), as PNG.
// Nothing when the document has no picture under that name.
std::optional<EncodedPicture> encodedPicture(const QTextDocument& document, const QString& name);

} // namespace inkhaven::ideas
