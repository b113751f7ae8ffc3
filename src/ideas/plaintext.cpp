/*
 * Converts a document to plain text and drops the object replacement characters that stand for
 * pictures.
 */
#include "ideas/plaintext.h"

#include <QTextDocument>

namespace inkhaven::ideas {

QString plainText(const QTextDocument& document) {
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace inkhaven::ideas
