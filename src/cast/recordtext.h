#pragma once

#include <QDateTime>
#include <QString>

namespace inkhaven::cast {

// What the character editor shows, as the clipboard text takes it.
struct CharacterText {
    QString special;
    QString role;
    QString name;
    QString nickname;
    QString age; // as the age box shows it, separators included
    QDateTime birthday;
    QString birthplace;
    QString gender;
    QString genotype;
    QString bodytype;
    QString height;
    QString facetype;
    QString hairtype;
    QString education;
    QString occupation;
    QString verbal;
    QString social;
    QString anatomy;
    QString abilities;
    QString personality;
    QString history;
};

// The character's record text: 27 lines, each ended by CR LF; notes keep their own line breaks.
QString character2txt(const CharacterText& character);
// The setting's record text: name, type, the caption "Description:" and the description.
QString location2txt(const QString& name, const QString& locType, const QString& description);

} // namespace inkhaven::cast
