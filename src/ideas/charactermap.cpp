#include "ideas/charactermap.h"

#include <QStandardPaths>

namespace inkhaven::ideas {

QStringList characterMapPrograms() {
    // GNOME's classic one (also used on Xfce and MATE), KDE's, then GNOME's newer one.
    return {QStringLiteral("gucharmap"), QStringLiteral("kcharselect"), QStringLiteral("gnome-characters")};
}

QString findCharacterMap() {
    for (const QString& program : characterMapPrograms()) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace inkhaven::ideas
