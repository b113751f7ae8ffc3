#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace inkhaven::testing {

const QString crlf = QStringLiteral("\r\n");

// Lines as the program writes them: each one ended by CR LF (tree texts, record texts).
inline QString lines(std::initializer_list<const char*> items) {
    QString text;
    for (const char* item : items)
        text += QString::fromUtf8(item) + crlf;
    return text;
}
inline QString lines(const QStringList& items) {
    QString text;
    for (const QString& item : items)
        text += item + crlf;
    return text;
}

} // namespace inkhaven::testing
