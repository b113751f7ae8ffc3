#include "store/indexes.h"

#include "store/database.h"
#include "store/schema.h"

#include <QSet>

namespace inkhaven::store {

bool addMissingIndexes(Database& db) {
    QSet<QString> present;
    {
        Statement names = db.prepare(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'"));
        while (names.next())
            present.insert(names.text(0));
        if (!names.isValid() || !names.ok())
            return false;
    }
    QString missing;
    for (const IndexDef& index : schemaIndexes())
        if (!present.contains(index.name.toLower()))
            missing += indexCreateSql(index);
    if (missing.isEmpty())
        return true;
    // The error of a failed attempt is not the caller's to show: the database opens as it is.
    const QString before = db.lastError();
    bool added = false;
    {
        Transaction transaction(db);
        added = transaction.isActive() && db.execScript(missing) && transaction.commit();
    }
    if (!added)
        db.setError(before);
    return added;
}

} // namespace inkhaven::store
