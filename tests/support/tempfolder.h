#pragma once

#include <QString>
#include <QTemporaryDir>

namespace inkhaven::testing {

// A temporary program folder; with a fresh working database unless asked for none.
class TempProgramFolder {
public:
    enum class Database { Fresh, None };
    explicit TempProgramFolder(Database database = Database::Fresh);
    // The folder with its trailing separator.
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }
    QString databasePath() const { return file(QStringLiteral("inkhavendata.mdb")); }

private:
    QTemporaryDir dir_;
};

} // namespace inkhaven::testing
