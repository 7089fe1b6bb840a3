/*
 * Runs statements and lists tables on SQLite and PostgreSQL connections, turning engine errors
 * into CoreError messages that name the database and the table.
 */
#include "DatabaseTables.h"

#include "CoreError.h"
#include "EngineErrors.h"

#include <QSqlError>

QSqlQuery RunStatement(const QSqlDatabase& db, const QString& table, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    // Without values the statement runs at once. With values it is only prepared here, then bound
    // by position in list order and run, so the values must follow the placeholders' order.
    const bool ran = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    if (!ran)
        throw CoreError(EngineErrorMessage(db, table, query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!values.isEmpty() && !query.exec())
        throw CoreError(EngineErrorMessage(db, table, query.lastError()));
    return query;
}

QStringList TablesOf(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    // On PostgreSQL the tables come from information_schema for the current schema; any other
    // driver is read through sqlite_master.
    if (db.driverName() == QStringLiteral("QPSQL"))
        query.exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = current_schema()"));
    else
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // A failed listing is caught after the loop through lastError, not through exec's result, and
    // throws without a table name.
    if (query.lastError().isValid())
        throw CoreError(EngineErrorMessage(db, QString(), query.lastError()));
    return names;
}

bool ForwardOnlyFits(const QSqlDatabase& db)
{
    return db.driverName() != QStringLiteral("QPSQL");
}

bool HasTable(const QSqlDatabase& db, const QString& table)
{
    return TablesOf(db).contains(table, Qt::CaseInsensitive);
}
