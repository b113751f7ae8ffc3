/*
 * Turns a QTextDocument into plain text that tests can compare. Each paragraph becomes one line.
 * The line opens with a header giving the alignment and five margins, then the text of its
 * fragments, with a bracketed character description put in wherever it differs from the previous
 * fragment's. charLook resolves each format against the document's default font, prints only the
 * properties that are set away from normal, and names a picture by a short digest of its stored
 * bytes and the size it is drawn at.
 */
#include "documentlook.h"

#include "ideas/pictures.h"
#include "ideas/rtfwriter.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace inkhaven::ideas::testing {

namespace {

// An unset brush prints "none" rather than its colour, so a run with no colour set and a run
// coloured black do not look alike.
QString colorText(const QBrush& brush) {
    return brush.style() == Qt::NoBrush ? QStringLiteral("none") : brush.color().name();
}

// Builds one bracketed description, such as "[Sans 12pt bold fg=#000000 bg=none]". Family, size
// and both colours are always printed; every other property appears only when it is set away from
// normal.
QString charLook(const QTextDocument& document, const QTextCharFormat& format) {
    // resolve fills every attribute the fragment leaves unset from the document's default font, so
    // an unset size prints the document's size.
    const QFont font = format.font().resolve(document.defaultFont());
    QString look = QStringLiteral("[%1 %2pt").arg(font.family()).arg(font.pointSizeF());
    if (font.bold())
        look += QStringLiteral(" bold");
    if (font.italic())
        look += QStringLiteral(" italic");
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        look += QStringLiteral(" underline%1").arg(format.underlineStyle());
    if (font.strikeOut())
        look += QStringLiteral(" strike");
    if (format.verticalAlignment() != QTextCharFormat::AlignNormal)
        look += QStringLiteral(" vertical%1").arg(format.verticalAlignment());
    // The charset is listed only when the format carries the RTF charset property at all, so an
    // absent charset and charset 0 stay distinct.
    if (format.hasProperty(RtfCharsetProperty))
        look += QStringLiteral(" charset%1").arg(format.intProperty(RtfCharsetProperty));
    look += QStringLiteral(" fg=%1 bg=%2").arg(colorText(format.foreground()), colorText(format.background()));
    if (format.isAnchor())
        look += QStringLiteral(" link=") + format.anchorHref();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const auto encoded = encodedPicture(document, image.name());
        // With no stored picture the natural size is an invalid QSize, and the printed name
        // becomes "missing".
        const QSize natural = encoded ? encoded->pixelSize : QSize();
        // As the editor draws it: a picture given only one side keeps its proportions.
        qreal width = image.width();
        qreal height = image.height();
        if (width <= 0 && height <= 0) {
            width = natural.width();
            height = natural.height();
        } else if (height <= 0) {
            // Only the width is given, so the height follows the natural proportions. For example,
            // width 100 on a 64x48 picture gives qRound(100*48/64) = 75. A zero natural width
            // yields 0 instead of dividing by zero.
            height = natural.width() > 0 ? qRound(width * natural.height() / natural.width()) : 0;
        } else if (width <= 0) {
            width = natural.height() > 0 ? qRound(height * natural.width() / natural.height()) : 0;
        }
        // The first eight hex digits of the MD5 of the stored bytes stand for the picture, so two
        // pictures with equal bytes look alike whatever their names.
        look +=
            QStringLiteral(" picture=%1 %2x%3")
                .arg(encoded ? QString::fromLatin1(
                                   QCryptographicHash::hash(encoded->bytes, QCryptographicHash::Md5).toHex().left(8))
                             : QStringLiteral("missing"))
                .arg(width)
                .arg(height);
    }
    return look + u']';
}

} // namespace

QString documentLook(const QTextDocument& document) {
    QString look;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Only the horizontal alignment bits are printed, followed by the left, right, first-line
        // indent, top and bottom margins, in that order.
        look += QStringLiteral("<align %1 margins %2 %3 %4 %5 %6>")
                    .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
                    .arg(format.leftMargin())
                    .arg(format.rightMargin())
                    .arg(format.textIndent())
                    .arg(format.topMargin())
                    .arg(format.bottomMargin());
        // Reset for each paragraph, so every line shows its first run's look even when it equals
        // the last run of the line before.
        QString previous;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString chars = charLook(document, fragment.charFormat());
            // Neighbouring fragments whose formats differ only in properties not printed here read
            // as one run.
            if (chars != previous)
                look += chars;
            previous = chars;
            look += fragment.text();
        }
        // A length of 1 is just the paragraph separator, so no fragment prints a look; the block's
        // own character format is printed instead.
        if (block.length() == 1) // an empty paragraph keeps the height of its own format
            look += charLook(document, block.charFormat());
        look += u'\n';
    }
    return look;
}

} // namespace inkhaven::ideas::testing
