/*
 * Turns SQLite's cache_spill off for the object's lifetime and puts the earlier value back in the
 * destructor. m_before is set only when the change succeeded, so it alone decides whether there is
 * anything to restore.
 */
#include "CacheSpillOff.h"

#include <QSqlQuery>

CacheSpillOff::CacheSpillOff(const QSqlDatabase& db) : m_db(db)
{
    if (m_db.driverName() != QStringLiteral("QSQLITE"))
        return;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA cache_spill")) || !query.next())
        return;
    const QString before = query.value(0).toString();
    query.finish();
    // A setting that cannot be changed only costs the syncs of a spill.
    if (query.exec(QStringLiteral("PRAGMA cache_spill = OFF")))
        m_before = before;
}

CacheSpillOff::~CacheSpillOff()
{
    if (m_before.isEmpty())
        return;
    QSqlQuery query(m_db);
    // The saved setting is written back as a number, and a failure here is ignored.
    query.exec(QStringLiteral("PRAGMA cache_spill = %1").arg(m_before.toLongLong()));
}
