/*
 * Finds the web addresses in a paragraph with one regular expression, then trims each match.
 * schemePattern measures the scheme at the match's start. trimmedLength strips trailing sentence
 * punctuation and unmatched closing brackets, but never cuts into that scheme. A match left with
 * nothing past its scheme is dropped. Both patterns are built once, as function-local statics.
 */
#include "ideas/webaddress.h"

#include <QRegularExpression>

namespace inkhaven::ideas {
namespace {

// The beginnings that make an address.
const QString scheme = QStringLiteral(R"((?:(?:https?|ftp)://|file:///?|mailto:|news:|www\.))");

const QRegularExpression& addressPattern() {
    // Not glued to a word before it (so "xhttp://" and "a.www.b" are not addresses).
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-]))") + scheme + QStringLiteral(R"([^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& schemePattern() {
    static const QRegularExpression pattern(QLatin1Char('^') + scheme, QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool endsSentence(QChar c) {
    switch (c.unicode()) {
    case '.':
    case ',':
    case ';':
    case ':':
    case '!':
    case '?':
    case '\'':
        return true;
    default:
        return false;
    }
}

qsizetype trimmedLength(QStringView address, qsizetype minimum) {
    qsizetype length = address.size();
    while (length > minimum) {
        const QChar last = address[length - 1];
        if (endsSentence(last)) {
            --length;
            continue;
        }
        const QChar opener = last == QLatin1Char(')')   ? QLatin1Char('(')
                             : last == QLatin1Char(']') ? QLatin1Char('[')
                             : last == QLatin1Char('}') ? QLatin1Char('{')
                                                        : QChar();
        if (!opener.isNull() && address.first(length).count(opener) < address.first(length).count(last)) {
            --length;
            continue;
        }
        break;
    }
    return length;
}

} // namespace

QList<TextSpan> webAddresses(QStringView text) {
    QList<TextSpan> spans;
    auto matches = addressPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QStringView address = text.sliced(match.capturedStart(), match.capturedLength());
        // The scheme alone ("http://", "www.") is no address yet.
        const qsizetype schemeLength = schemePattern().match(address).capturedLength();
        const qsizetype length = trimmedLength(address, schemeLength);
        if (length > schemeLength)
            spans.append({match.capturedStart(), length});
    }
    return spans;
}

} // namespace inkhaven::ideas
