/*
 * Converts a pick list to comma text and back. Writing wraps items in double quotes when needed
 * and doubles inner quotes; reading undoes this by walking the text once, switching between quoted
 * and unquoted states.
 */
#include "store/commatext.h"

namespace inkhaven::store {
namespace {
// Any character at or below the blank forces quotes, which covers the blank itself and control
// characters, as do a comma and a double quote.
bool needsQuotes(const QString& item) {
    for (const QChar c : item)
        if (c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    return false;
}
} // namespace

QString toCommaText(const QStringList& items) {
    QStringList parts;
    parts.reserve(items.size());
    // A lone empty item written bare would be the empty text, which reads as no item at all.
    const bool loneEmpty = items.size() == 1 && items.front().isEmpty();
    for (const auto& item : items) {
        if (needsQuotes(item) || loneEmpty) {
            QString quoted = item;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts << QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            parts << item;
        }
    }
    return parts.join(QLatin1Char(','));
}

// Empty text gives no items; otherwise the last item is always appended, so "a," gives "a" and an
// empty item, and two bare quotes give one empty item.
QStringList fromCommaText(const QString& text) {
    QStringList items;
    if (text.isEmpty())
        return items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote stands for one quote and i skips the second; a
                // single quote ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    current += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    items << current;
    return items;
}

} // namespace inkhaven::store
