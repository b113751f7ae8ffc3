/*
 * Turns an editor's values into the plain text a record page copies, by chaining labelled lines
 * and memo blocks on a store::RecordTextBuilder and returning its text.
 */
#include "cast/recordtext.h"

#include "store/datetimetext.h"
#include "store/recordtext.h"

namespace inkhaven::cast {

QString character2txt(const CharacterText& c) {
    store::RecordTextBuilder text;
    // Fifteen labelled lines come first, then six caption lines each followed by its note, in the
    // order verbal, abilities, anatomy, personality, social, history, which differs from the
    // struct's field order; the birthday goes through store::dateTimeText.
    text.line(QStringLiteral("Special: "), c.special)
        .line(QStringLiteral("Role: "), c.role)
        .line(QStringLiteral("name: "), c.name)
        .line(QStringLiteral("Nick name: "), c.nickname)
        .line(QStringLiteral("Age: "), c.age)
        .line(QStringLiteral("Birthday "), store::dateTimeText(c.birthday))
        .line(QStringLiteral("Birth place: "), c.birthplace)
        .line(QStringLiteral("Gender: "), c.gender)
        .line(QStringLiteral("Genotype: "), c.genotype)
        .line(QStringLiteral("Body type: "), c.bodytype)
        .line(QStringLiteral("Height: "), c.height)
        .line(QStringLiteral("Face type: "), c.facetype)
        .line(QStringLiteral("Hair type: "), c.hairtype)
        .line(QStringLiteral("Education: "), c.education)
        .line(QStringLiteral("Occupation: "), c.occupation)
        .line(QStringLiteral("Verbal Identity"))
        .memo(c.verbal)
        .line(QStringLiteral("Special Abilities:"))
        .memo(c.abilities)
        .line(QStringLiteral("Anatomy Details:"))
        .memo(c.anatomy)
        .line(QStringLiteral("Personality:"))
        .memo(c.personality)
        .line(QStringLiteral("Social Relations:"))
        .memo(c.social)
        .line(QStringLiteral("History:"))
        .memo(c.history);
    return text.text();
}

QString location2txt(const QString& name, const QString& locType, const QString& description) {
    store::RecordTextBuilder text;
    // Same pattern: two labelled lines, then a caption and the description as a memo.
    text.line(QStringLiteral("Name: "), name)
        .line(QStringLiteral("Loc Type: "), locType)
        .line(QStringLiteral("Description:"))
        .memo(description);
    return text.text();
}

} // namespace inkhaven::cast
