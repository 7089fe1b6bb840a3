/*
 * Manages the data module and its connections. Each TDMGeral registers itself in a process-wide
 * list, and instance() returns the newest one still alive. Each module names its two Qt
 * connections after its own address, so several modules never share one. database() opens an alias
 * lazily, either on the server or on Ravelha.db in the alias's folder. It refuses files that lack
 * the working tables, and for the data alias it first sets any live StoredStateRead aside.
 * createTables() and run() are the paths for building and querying tables, and both report
 * failures through engineError().
 */
#include "UDMGeral.h"

#include "UDMGeralParts.h"

#include "Capacities.h"
#include "CoreError.h"
#include "Dates.h"
#include "ReadMarks.h"
#include "RowChecks.h"
#include "ServerRowBatch.h"
#include "SqliteStatement.h"
#include "TableSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <vector>

using namespace UDMGeralParts;

namespace {

// The modules alive, the latest last: a module made for a moment (to fill a new folder, or by a
// test) serves while it lives, and the one before it serves again when it is gone.
std::vector<TDMGeral*>& liveModules()
{
    // Modules push themselves when built and erase themselves when destroyed, so the back of the
    // list is always the newest module still alive.
    static std::vector<TDMGeral*> modules;
    return modules;
}

int aliasIndex(Alias alias)
{
    // This is the index into m_folders: 0 for the data folder, 1 for the backup folder.
    return alias == Alias::Ravelha ? 0 : 1;
}

QString aliasName(Alias alias)
{
    return alias == Alias::Ravelha ? QStringLiteral("Ravelha") : QStringLiteral("BackUpRavSv");
}

}

TDMGeral::TDMGeral(const QString& dataFolder, const QString& backupFolder)
    : TDMGeral(dataFolder, backupFolder, ServerAddresses::current())
{
}

TDMGeral::TDMGeral(const QString& dataFolder, const QString& backupFolder, const ServerAddress& server)
    : m_connectionPrefix(QStringLiteral("ravelha-%1").arg(quintptr(this), 0, 16)), m_server(server)
{
    m_folders[0] = dataFolder;
    m_folders[1] = backupFolder;
    liveModules().push_back(this);
}

TDMGeral::~TDMGeral()
{
    for (Alias alias : {Alias::Ravelha, Alias::BackUpRavSv}) {
        const QString name = connectionName(alias);
        // Read marks are keyed by connection name and dropped together with the connection.
        ReadMarks::forgetConnection(name);
        if (QSqlDatabase::contains(name)) {
            // The handle is only a temporary, so no QSqlDatabase copy of this module's connection
            // is still held when removeDatabase runs.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    std::erase(liveModules(), this);
}

TDMGeral& TDMGeral::instance()
{
    if (liveModules().empty())
        throw CoreError(QStringLiteral("O módulo de dados não foi criado."));
    return *liveModules().back();
}

QString TDMGeral::aliasFolder(Alias alias) const
{
    return m_folders[aliasIndex(alias)];
}

void TDMGeral::setAliasFolder(Alias alias, const QString& folder)
{
    // A StoredStateRead describes the data alias's current connection, so it is set aside before
    // that connection goes away.
    if (alias == Alias::Ravelha)
        setStoredReadAside();
    const QString name = connectionName(alias);
    ReadMarks::forgetConnection(name);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        // The registration is removed entirely, so the next database() call for this alias opens
        // the new folder's file.
        QSqlDatabase::removeDatabase(name);
    }
    m_folders[aliasIndex(alias)] = folder;
}

QString TDMGeral::connectionName(Alias alias) const
{
    return m_connectionPrefix + QLatin1Char('-') + aliasName(alias);
}

QSqlDatabase TDMGeral::database(Alias alias)
{
    const QString name = connectionName(alias);
    // An open connection is reused as it is. A registered but closed one, such as one refused
    // earlier, falls through and is checked again.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    if (onServer(alias))
        return openServer(name, true);
    const QString folder = aliasFolder(alias);
    const QString file = QDir(folder).filePath(QLatin1String(DatabaseFileName));
    if (folder.isEmpty() || !QFileInfo::exists(file))
        throw CoreError(QStringLiteral("O banco de dados %1 não foi encontrado na pasta \"%2\" (%3).")
                            .arg(QLatin1String(DatabaseFileName), QDir::toNativeSeparators(folder),
                                 aliasName(alias)));

    if (alias == Alias::Ravelha)
        setStoredReadAside();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    if (!db.open())
        throw CoreError(EngineErrorMessage(file, QString(), db.lastError()));

    // The engine reads the file only at the first statement: a file that is no database shows here.
    // A connection refused here is closed, so the next use checks the file again.
    QString refusal;
    QStringList present;
    {
        QSqlQuery tables(db);
        if (tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            while (tables.next())
                present << tables.value(0).toString();
        }
        if (tables.lastError().isValid())
            refusal = EngineErrorMessage(file, QString(), tables.lastError());
    }
    const QStringList working = TableSchema::workingTables();
    // The check runs in two steps. First, if none of the working tables is present, the file is
    // refused as not being a database of the system at all. Otherwise the loop below reports only
    // the first missing table.
    if (refusal.isEmpty() && std::none_of(working.begin(), working.end(),
                                          [&](const QString& t) { return present.contains(t); }))
        refusal = QStringLiteral("O arquivo %1 da pasta \"%2\" não é um banco de dados do Sistema: não tem as "
                                 "tabelas Basico, Sv, Sv1 a Sv%3 e Hist.")
                      .arg(QLatin1String(DatabaseFileName), QDir::toNativeSeparators(folder))
                      .arg(Capacity::Services);
    for (const QString& table : working) {
        if (refusal.isEmpty() && !present.contains(table))
            refusal = QStringLiteral("A tabela %1 não existe no banco de dados da pasta \"%2\".")
                          .arg(table, QDir::toNativeSeparators(folder));
    }
    if (!refusal.isEmpty()) {
        // The query block has already ended, so no statement is left open on the connection when
        // it closes.
        db.close();
        throw CoreError(refusal);
    }
    return db;
}

QString TDMGeral::engineError(Alias alias, const QString& table, const QSqlError& error) const
{
    // A server alias words its errors with the server's label, and a folder alias with the path of
    // its file.
    if (onServer(alias))
        return ServerErrorMessage(m_server.serverLabel(), table, error);
    return EngineErrorMessage(databaseFile(alias), table, error);
}

QString TDMGeral::databaseFile(Alias alias) const
{
    return QDir(aliasFolder(alias)).filePath(QLatin1String(DatabaseFileName));
}

void TDMGeral::createTables(Alias alias, const QStringList& tables)
{
    if (onServer(alias)) {
        QSqlDatabase db = serverConnection();
        SqlTransaction transaction(db);
        QSqlQuery schema(db);
        // The schema is created inside the same transaction as the tables.
        if (!schema.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(m_server.schema())))
            throw CoreError(engineError(alias, QString(), schema.lastError()));
        for (const QString& table : tables) {
            QSqlQuery create(db);
            if (!create.exec(TableSchema::createStatement(TableSchema::tableOf(table), TableSchema::Engine::Server)))
                throw CoreError(engineError(alias, table, create.lastError()));
        }
        transaction.commit();
        return;
    }
    if (alias == Alias::Ravelha)
        setStoredReadAside();
    const QString name = connectionName(alias);
    const QString file = QDir(aliasFolder(alias)).filePath(QLatin1String(DatabaseFileName));
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The connection is always closed and reopened on the alias folder's file, even if it was
        // already open.
        db.close();
        db.setDatabaseName(file);
        // Opening through QSQLITE creates Ravelha.db when the folder exists but the file does not.
        if (!db.open())
            throw CoreError(EngineErrorMessage(file, QString(), db.lastError()));
        SqlTransaction transaction(db);
        for (const QString& table : tables) {
            QSqlQuery create(db);
            if (!create.exec(TableSchema::createStatement(TableSchema::tableOf(table))))
                throw CoreError(EngineErrorMessage(file, table, create.lastError()));
        }
        transaction.commit();
    }
}

QSqlQuery TDMGeral::run(Alias alias, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(database(alias));
    if (!query.prepare(sql))
        throw CoreError(engineError(alias, QString(), query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(storable(value));
    if (!query.exec())
        throw CoreError(engineError(alias, QString(), query.lastError()));
    return query;
}

void TDMGeral::forgetReadMark(const QString& table)
{
    // Read marks are kept only for server connections, so a folder alias has nothing to forget.
    if (onServer(Alias::Ravelha))
        ReadMarks::forget(connectionName(Alias::Ravelha), table);
}
