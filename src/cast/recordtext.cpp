#include "cast/recordtext.h"

#include "store/datetimetext.h"

#include <QStringList>

namespace inkhaven::cast {
namespace {

const QString crlf = QStringLiteral("\r\n");

// A note's own line breaks become CR LF too, so the whole text has one kind of line end.
QString noteLines(QString note) {
    note.replace(crlf, QStringLiteral("\n"));
    note.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    note.replace(QLatin1Char('\n'), crlf);
    return note;
}

QString joinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + crlf;
    return text;
}

} // namespace

QString character2txt(const CharacterText& c) {
    return joinLines({
        QStringLiteral("Special: ") + c.special,
        QStringLiteral("Role: ") + c.role,
        QStringLiteral("name: ") + c.name,
        QStringLiteral("Nick name: ") + c.nickname,
        QStringLiteral("Age: ") + c.age,
        QStringLiteral("Birthday ") + store::dateTimeText(c.birthday),
        QStringLiteral("Birth place: ") + c.birthplace,
        QStringLiteral("Gender: ") + c.gender,
        QStringLiteral("Genotype: ") + c.genotype,
        QStringLiteral("Body type: ") + c.bodytype,
        QStringLiteral("Height: ") + c.height,
        QStringLiteral("Face type: ") + c.facetype,
        QStringLiteral("Hair type: ") + c.hairtype,
        QStringLiteral("Education: ") + c.education,
        QStringLiteral("Occupation: ") + c.occupation,
        QStringLiteral("Verbal Identity"),
        noteLines(c.verbal),
        QStringLiteral("Special Abilities:"),
        noteLines(c.abilities),
        QStringLiteral("Anatomy Details:"),
        noteLines(c.anatomy),
        QStringLiteral("Personality:"),
        noteLines(c.personality),
        QStringLiteral("Social Relations:"),
        noteLines(c.social),
        QStringLiteral("History:"),
        noteLines(c.history),
    });
}

QString location2txt(const QString& name, const QString& locType, const QString& description) {
    return joinLines({
        QStringLiteral("Name: ") + name,
        QStringLiteral("Loc Type: ") + locType,
        QStringLiteral("Description:"),
        noteLines(description),
    });
}

} // namespace inkhaven::cast
