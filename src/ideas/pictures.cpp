/*
 * Keeps pictures inside a QTextDocument under names hashed from their stored bytes, and gets those
 * bytes back for saving. addPicture decodes the input, keeps PNG or JPEG bytes as they are or
 * re-encodes anything else as PNG, and addStored registers the decoded image and the stored bytes
 * under one URL. insertPicture adds the picture and then places an image format carrying that name
 * at the cursor. encodedPicture works the other way: it prefers the kept original bytes, then
 * encoded bytes held as the image resource, and finally re-encodes a decoded image as PNG.
 */
#include "ideas/pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

namespace inkhaven::ideas {

namespace {

// Encodes the image into an in-memory buffer; answers an empty array when encoding fails, which
// callers treat as "no picture".
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// Reads only the header through QImageReader, so the size comes without a full decode; the size is
// invalid when the bytes cannot be read.
QSize encodedSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// Names are derived from the stored bytes: equal pictures share one resource, and a name
// cannot collide with a picture the document already holds under different bytes.
QString pictureName(const QByteArray& stored) {
    return QStringLiteral("picture:") +
           QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Sha1).toHex());
}

// The first picture stored under a name wins: when an original is already held under the URL,
// neither resource is replaced. Since the name is a hash of the bytes, both resources would hold
// the same picture anyway.
QString addStored(QTextDocument& document, const QByteArray& stored, const QImage& image) {
    const QString name = pictureName(stored);
    const QUrl url(name);
    if (!document.resource(OriginalPictureResource, url).isValid()) {
        document.addResource(QTextDocument::ImageResource, url, image);
        document.addResource(OriginalPictureResource, url, stored);
    }
    return name;
}

// An empty name means the add failed, so nothing is inserted. Merging the cursor's character
// format lets the picture carry the surrounding formatting, such as a link.
bool insertNamed(QTextCursor& cursor, const QString& name) {
    if (name.isEmpty())
        return false;
    QTextImageFormat format;
    format.merge(cursor.charFormat());
    format.setName(name);
    cursor.insertImage(format);
    return true;
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureFormat::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureFormat::Jpeg;
    return std::nullopt;
}

QString addPicture(QTextDocument& document, const QByteArray& bytes, QSize* pixelSize) {
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QString();
    if (pixelSize)
        *pixelSize = image.size();
    // Bytes are kept unchanged only when their signature marks them as PNG or JPEG; decodable
    // bytes of other formats are stored as PNG instead.
    if (pictureFormatOf(bytes))
        return addStored(document, bytes, image);
    const QByteArray png = pngBytes(image);
    return png.isEmpty() ? QString() : addStored(document, png, image);
}

QString addPicture(QTextDocument& document, const QImage& image) {
    if (image.isNull())
        return QString();
    const QByteArray png = pngBytes(image);
    return png.isEmpty() ? QString() : addStored(document, png, image);
}

bool insertPicture(QTextCursor& cursor, const QByteArray& bytes) {
    return cursor.document() && insertNamed(cursor, addPicture(*cursor.document(), bytes));
}

bool insertPicture(QTextCursor& cursor, const QImage& image) {
    return cursor.document() && insertNamed(cursor, addPicture(*cursor.document(), image));
}

// Three sources are tried in order; each later one is used only when the earlier one gives no
// usable bytes.
std::optional<EncodedPicture> encodedPicture(const QTextDocument& document, const QString& name) {
    const QUrl url(name);
    const QVariant original = document.resource(OriginalPictureResource, url);
    // A kept original is used only when its signature still marks it as PNG or JPEG.
    if (original.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = original.toByteArray();
        if (const auto format = pictureFormatOf(bytes))
            return EncodedPicture{bytes, *format, encodedSize(bytes)};
    }
    const QVariant shown = document.resource(QTextDocument::ImageResource, url);
    QImage image;
    // Encoded bytes under the image name are used as they are when their size can be read;
    // otherwise they are decoded and re-encoded below.
    if (shown.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = shown.toByteArray();
        if (const auto format = pictureFormatOf(bytes)) {
            const QSize size = encodedSize(bytes);
            if (size.isValid())
                return EncodedPicture{bytes, *format, size};
        }
        image = QImage::fromData(bytes);
    } else if (shown.canConvert<QImage>()) {
        image = shown.value<QImage>();
    }
    if (image.isNull())
        return std::nullopt;
    const QByteArray png = pngBytes(image);
    if (png.isEmpty())
        return std::nullopt;
    return EncodedPicture{png, PictureFormat::Png, image.size()};
}

} // namespace inkhaven::ideas
