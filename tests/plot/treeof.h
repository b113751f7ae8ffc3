#pragma once

#include <QString>

#include <initializer_list>

namespace inkhaven::testing {

// Stored tree text from lines written with one "." per level: {"P1", ".S1", "..S1a"}.
inline QString treeOf(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) {
        const QString l = QString::fromUtf8(line);
        int level = 0;
        while (level < l.size() && l[level] == QLatin1Char('.'))
            ++level;
        text += QString(level, QLatin1Char('\t')) + l.mid(level) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace inkhaven::testing
