// The data module's writer of a whole table: every row deleted and each row appended, checked, in
// one transaction; on SQLite straight to the engine, on a server in one statement.
#include "UDMGeral.h"

#include "UDMGeralParts.h"

#include "Capacities.h"
#include "CoreError.h"
#include "ReadMarks.h"
#include "RowChecks.h"
#include "ServerRowBatch.h"
#include "SqliteStatement.h"
#include "TableSchema.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

using namespace UDMGeralParts;

TDMGeral::TableWriter::TableWriter(TDMGeral& module, Alias alias, const QString& tableOrFileName)
    : m_transaction(module.database(alias)), m_module(module), m_alias(alias)
{
    const TableSchema::Table table = TableSchema::tableOf(tableOrFileName);
    m_table = table.name;
    m_label = tableLabel(alias, table.name);
    m_file = module.databaseFile(alias);
    m_kind = table.kind;
    QSqlDatabase db = module.database(alias);

    const QStringList columns = TableSchema::columns(table.kind);
    m_columns = int(columns.size());
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    m_storable.reserve(m_columns);

    // On SQLite the rows go straight to the engine, on the connection of the transaction above.
    if (sqlite3* connection = SqliteStatement::connectionOf(db)) {
        SqliteStatement(connection, QStringLiteral("DELETE FROM %1").arg(m_table), m_file, m_table).execute();
        m_rows = std::make_unique<SqliteStatement>(connection, insert, m_file, m_table);
        return;
    }

    // On a server the table must still be the one this desk last read: another desk's commit in
    // between would be undone by writing the desk's model over it.
    const std::optional<QByteArray> read = ReadMarks::wholeStateConfirmed(db.connectionName())
                                               ? std::nullopt
                                               : ReadMarks::expected(db.connectionName(), m_table);
    if (read && *read != module.tableDigest(alias, m_table))
        throw CoreError(ReadMarks::ChangedElsewhere);
    QSqlQuery erase(db);
    if (!erase.exec(QStringLiteral("DELETE FROM %1").arg(m_table)))
        throw CoreError(m_module.engineError(m_alias, m_table, erase.lastError()));
    m_db = db;
    // On a server a statement is a round trip: the rows wait here and go in one at the commit.
    if (ServerRowBatch::fits(db)) {
        m_serverRows = std::make_unique<ServerRowBatch>(m_table, columns);
        return;
    }
    m_insert = QSqlQuery(db);
    if (!m_insert.prepare(insert))
        throw CoreError(m_module.engineError(m_alias, m_table, m_insert.lastError()));
}

TDMGeral::TableWriter::~TableWriter() = default;

void TDMGeral::TableWriter::append(const QVariantList& values)
{
    // The row as the table will hold it: only a day needs another form, so a row without one is
    // checked and stored as it came.
    const bool hasDay = std::any_of(values.begin(), values.end(), [](const QVariant& v) {
        return v.metaType() == QMetaType::fromType<QDate>();
    });
    if (hasDay) {
        m_storable.clear();
        for (const QVariant& value : values)
            m_storable << storable(value);
    }
    const QVariantList& row = hasDay ? m_storable : values;
    // A row the loaders would refuse is never stored: the next load would stop on it.
    if (const std::optional<QString> refusal = RowChecks::checkRow(m_label, m_kind, row))
        throw CoreError(*refusal);
    if (row.size() != m_columns)
        throw CoreError(m_module.engineError(m_alias, m_table,
                                           QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                                     QSqlError::StatementError)));

    if (m_rows) {
        for (int i = 0; i < m_columns; ++i)
            m_rows->bindValue(i, row.at(i));
        m_rows->execute();
        return;
    }
    if (m_serverRows) {
        m_serverRows->append(row);
        return;
    }
    for (int i = 0; i < m_columns; ++i)
        m_insert.bindValue(i, row.at(i));
    if (!m_insert.exec())
        throw CoreError(m_module.engineError(m_alias, m_table, m_insert.lastError()));
}

void TDMGeral::TableWriter::commit()
{
    if (m_serverRows)
        if (const std::optional<QSqlError> error = m_serverRows->insert(m_db))
            throw CoreError(m_module.engineError(m_alias, m_table, *error));
    m_insert.finish();
    // On a server, what was written is what the desk now holds of the table; after a commit that
    // checked the whole state, the desk reads again before it writes again.
    if (m_db.isValid()) {
        if (ReadMarks::wholeStateConfirmed(m_db.connectionName()))
            ReadMarks::forget(m_db.connectionName(), m_table);
        else
            ReadMarks::record(m_db.connectionName(), m_table, m_module.tableDigest(m_alias, m_table));
    }
    m_transaction.commit();
}
