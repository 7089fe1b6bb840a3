// The data module's side of a unit kept on a PostgreSQL server: the connection to the unit's
// schema, and the units the server keeps.
#include "UDMGeral.h"

#include "CoreError.h"

#include <QSqlError>

// Only the working copy can live on a server; the backup copy's alias always answers false.
bool TDMGeral::onServer(Alias alias) const
{
    return alias == Alias::Ravelha && m_server.isSet();
}

// Reuses the registered connection while it is open; otherwise opens it again without requiring
// the unit to exist.
QSqlDatabase TDMGeral::serverConnection()
{
    const QString name = connectionName(Alias::Ravelha);
    if (QSqlDatabase::contains(name)) {
        // Passing false leaves a closed connection closed, so it falls through to openServer
        // below.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    return openServer(name, false);
}

// Checks the driver and settings, opens the connection, then sets the notice level and the schema
// path, and with requireUnit also checks the unit's schema and every working table. Any refusal
// closes the connection before it is thrown.
QSqlDatabase TDMGeral::openServer(const QString& name, bool requireUnit)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
#ifdef Q_OS_WIN
        // The Windows build is made without the PostgreSQL client.
        throw CoreError(QStringLiteral("O servidor não pode ser usado: esta versão do Ravelha para Windows "
                                       "trabalha só com a pasta de dados (sem --banco nem unidades num servidor "
                                       "PostgreSQL)."));
#else
        throw CoreError(QStringLiteral("O servidor não pode ser usado: falta o componente PostgreSQL do Qt "
                                       "(pacote libqt6sql6-psql)."));
#endif
    // A named or required unit needs the whole settings checked; with neither, only the server
    // part is needed, as when listing the units.
    if (requireUnit || !m_server.unit.isEmpty())
        m_server.requireValid();
    else
        m_server.requireServer();
    // An existing registration under this name is reused rather than added a second time.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    m_server.applyTo(db);
    if (!db.open())
        throw CoreError(ServerErrorMessage(m_server.serverLabel(), QString(), db.lastError()));
    QString refusal;
    {
        // The server's notices ("already exists, skipping") are not the keeper's business.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
        // Every statement names its tables without a schema: the unit's schema comes first.
        QSqlQuery path(db);
        // With no unit named, the server's default search path is left in place.
        if (!m_server.unit.isEmpty() && !path.exec(QStringLiteral("SET search_path TO \"%1\"").arg(m_server.schema())))
            refusal = ServerErrorMessage(m_server.serverLabel(), QString(), path.lastError());
    }
    if (refusal.isEmpty() && requireUnit) {
        // False with an empty refusal means the query ran and found no such schema; a filled
        // refusal means the query itself failed.
        if (!unitExistsOn(db, refusal)) {
            if (refusal.isEmpty())
                refusal = QStringLiteral("A unidade %1 não existe no servidor %2 (ou o usuário do banco não tem "
                                         "acesso a ela).").arg(m_server.unit, m_server.serverLabel());
        } else {
            try {
                const QStringList present = TablesOf(db);
                for (const QString& table : TableSchema::workingTables()) {
                    // Only the first missing table is reported. Case is ignored because the server
                    // lists unquoted names in lower case.
                    if (refusal.isEmpty() && !present.contains(table, Qt::CaseInsensitive))
                        refusal = QStringLiteral("A tabela %1 não existe na %2.").arg(table, m_server.label());
                }
            } catch (const CoreError& e) {
                refusal = e.message();
            }
        }
    }
    if (!refusal.isEmpty()) {
        // Closed so that serverConnection, which returns any open connection, cannot reuse one
        // left with a wrong path or a missing unit.
        db.close();
        throw CoreError(refusal);
    }
    return db;
}

bool TDMGeral::unitExistsOn(const QSqlDatabase& db, QString& refusal) const
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"));
    query.addBindValue(m_server.schema());
    if (!query.exec()) {
        refusal = ServerErrorMessage(m_server.serverLabel(), QString(), query.lastError());
        return false;
    }
    // Any returned row means the schema exists.
    return query.next();
}

bool TDMGeral::unitExists()
{
    QString refusal;
    const bool exists = unitExistsOn(serverConnection(), refusal);
    if (!refusal.isEmpty())
        throw CoreError(refusal);
    return exists;
}

QStringList TDMGeral::unitsOnServer(const QString& table)
{
    const QSqlDatabase db = serverConnection();
    // Each schema holding a table of this name counts as a unit. The name is lowered because the
    // server keeps unquoted names in lower case.
    QSqlQuery schemas = RunStatement(db, table,
                                     QStringLiteral("SELECT table_schema FROM information_schema.tables "
                                                    "WHERE table_name = ? ORDER BY table_schema"),
                                     {table.toLower()});
    QStringList units;
    while (schemas.next())
        units << schemas.value(0).toString();
    return units;
}

std::optional<QString> TDMGeral::unitValue(const QString& schema, const QString& table, const QString& column,
                                           const QString& name)
{
    // Inner quotes are doubled, so the schema a"b becomes "a""b". The column and table are
    // inserted as given.
    const QString quoted = QLatin1Char('"') + QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    QSqlQuery row = RunStatement(serverConnection(), table,
                                 QStringLiteral("SELECT %1 FROM %2.%3 WHERE Nome = ?").arg(column, quoted, table), {name});
    // No row with that name gives nullopt, unlike a row whose value is empty.
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString();
}
