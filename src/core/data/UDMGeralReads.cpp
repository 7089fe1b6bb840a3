// The data module's reads of whole tables: the rows a loader takes, each checked, the digest of
// stored tables, and the one read of the stored state a verification works from.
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

namespace {

// The values of tables handed to a hash: each value as its kind, its length in 7-bit groups (the
// last one below 0x80) and its bytes, a mark after each row, all gathered in large pieces.
class DigestBuffer {
public:
    explicit DigestBuffer(QCryptographicHash& hash) : m_hash(hash) {}

    void add(char kind, QByteArrayView bytes)
    {
        putByte(kind);
        quint64 size = quint64(bytes.size());
        while (size >= 0x80) {
            putByte(char(0x80 | (size & 0x7F)));
            size >>= 7;
        }
        putByte(char(size));
        put(bytes.data(), bytes.size());
    }
    void addTableName(const QString& name) { add('#', name.toUtf8()); }
    // A row as the Qt driver of a server gives it.
    void addRow(const QVariantList& row)
    {
        for (const QVariant& value : row) {
            const bool isNull = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull());
            if (isNull)
                add('0', {});
            else if (value.typeId() == QMetaType::QByteArray)
                add('b', value.toByteArray());
            else
                add(value.typeId() == QMetaType::QString ? 't' : 'i', value.toString().toUtf8());
        }
        endRow();
    }
    void endRow() { putByte('\x1e'); }
    void flush()
    {
        m_hash.addData(QByteArrayView(m_bytes, m_used));
        m_used = 0;
    }

private:
    void putByte(char c)
    {
        if (m_used == Size)
            flush();
        m_bytes[m_used++] = c;
    }
    void put(const char* data, qsizetype size)
    {
        while (size > 0) {
            if (m_used == Size)
                flush();
            const qsizetype part = std::min(size, Size - m_used);
            memcpy(m_bytes + m_used, data, size_t(part));
            m_used += part;
            data += part;
            size -= part;
        }
    }

    // The values gathered in large pieces, handed to the hash when the piece is full.
    static constexpr qsizetype Size = 1 << 15;
    QCryptographicHash& m_hash;
    char m_bytes[Size];
    qsizetype m_used = 0;
};

// The statement that reads a whole table, its columns in their order, its rows in key order.
QString selectWhole(const TableSchema::Table& table)
{
    return QStringLiteral("SELECT %1 FROM %2 %3")
        .arg(TableSchema::columns(table.kind).join(QStringLiteral(", ")), table.name, TableSchema::keyOrder(table.kind));
}

QString capacityRefusal(const QString& table, qint64 rows, int capacity)
{
    return QStringLiteral("A tabela %1 tem %2 registros e o sistema comporta no máximo %3. "
                          "Nada foi carregado nem alterado.")
        .arg(table)
        .arg(rows)
        .arg(capacity);
}

// The most rows of a kind of table the model holds.
int modelCapacity(TableSchema::Kind kind)
{
    switch (kind) {
    case TableSchema::Kind::Personnel:
        return Capacity::Soldiers;
    case TableSchema::Kind::Services:
        return Capacity::Services;
    case TableSchema::Kind::Roster:
        return Capacity::RosterRows;
    case TableSchema::Kind::History:
        return Capacity::History;
    }
    return 0;
}

// The values of the current row of a SQLite read, each as the engine holds it, to a digest.
void addEngineRow(DigestBuffer& digest, const SqliteStatement& rows, int columns)
{
    for (int c = 0; c < columns; ++c) {
        switch (rows.columnType(c)) {
        case SQLITE_NULL:
            digest.add('0', {});
            break;
        case SQLITE_INTEGER: {
            const qint64 number = rows.columnInteger(c);
            digest.add('i', QByteArrayView(reinterpret_cast<const char*>(&number), sizeof number));
            break;
        }
        case SQLITE_FLOAT: {
            // The number's own bits: two reals that print alike still differ here.
            const double number = rows.columnReal(c);
            digest.add('r', QByteArrayView(reinterpret_cast<const char*>(&number), sizeof number));
            break;
        }
        case SQLITE_BLOB:
            digest.add('b', rows.columnBytes(c));
            break;
        default:
            digest.add('t', rows.columnBytes(c));
            break;
        }
    }
    digest.endRow();
}

// A whole table read through the engine in one pass: every row counted (and added to `digest`
// when given), the first `keep` of them taken as the driver gives values and checked until the
// first refused.
struct EngineRead {
    std::vector<QVariantList> rows;
    qint64 count = 0;
    std::optional<QString> refusal;
};

EngineRead readEngineTable(SqliteStatement& statement, TableSchema::Kind kind, const QString& label, int keep,
                           DigestBuffer* digest)
{
    EngineRead read;
    const int columns = statement.columnCount();
    while (statement.step()) {
        ++read.count;
        if (digest)
            addEngineRow(*digest, statement, columns);
        if (read.count > keep || read.refusal)
            continue;
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(statement.columnValue(c));
        read.refusal = RowChecks::checkRow(label, kind, row);
        read.rows.push_back(std::move(row));
    }
    return read;
}

}

QSqlQuery TDMGeral::openTable(Alias alias, const QString& tableOrFileName, int capacity)
{
    const TableSchema::Table table = TableSchema::tableOf(tableOrFileName);
    QSqlQuery count = run(alias, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.name), {});
    count.next();
    const int rows = count.value(0).toInt();
    if (rows > capacity)
        throw CoreError(capacityRefusal(table.name, rows, capacity));

    const QSqlDatabase db = database(alias);
    QSqlQuery query(db);
    query.setForwardOnly(ForwardOnlyFits(db));
    if (!query.exec(selectWhole(table)))
        throw CoreError(engineError(alias, table.name, query.lastError()));
    return query;
}

std::vector<QVariantList> TDMGeral::readRows(Alias alias, const QString& tableOrFileName, int capacity)
{
    const TableSchema::Table table = TableSchema::tableOf(tableOrFileName);
    if (const std::vector<QVariantList>* kept = keptRows(alias, table, capacity))
        return *kept;
    const QString label = tableLabel(alias, table.name);
    // On SQLite the rows come straight from the engine in one pass, counted as they come: a table
    // over its capacity is refused whole, whatever its rows hold.
    if (sqlite3* connection = SqliteStatement::connectionOf(database(alias))) {
        SqliteStatement statement(connection, selectWhole(table), databaseFile(alias), table.name);
        EngineRead read = readEngineTable(statement, table.kind, label, capacity, nullptr);
        if (read.count > capacity)
            throw CoreError(capacityRefusal(table.name, read.count, capacity));
        if (read.refusal)
            throw CoreError(*read.refusal);
        return std::move(read.rows);
    }
    QSqlQuery query = openTable(alias, tableOrFileName, capacity);
    const int columns = query.record().count();
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        if (const std::optional<QString> refusal = RowChecks::checkRow(label, table.kind, row))
            throw CoreError(*refusal);
        rows.push_back(std::move(row));
    }
    // A read that stopped half-way (a damaged page) must not pass for the whole table.
    if (query.lastError().isValid())
        throw CoreError(engineError(alias, table.name, query.lastError()));
    if (onServer(alias)) {
        // The digest of what was read, as tableDigest would give it, for the next whole write.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        DigestBuffer digest(hash);
        digest.addTableName(table.name);
        for (const QVariantList& row : rows)
            digest.addRow(row);
        digest.flush();
        ReadMarks::record(connectionName(alias), table.name, hash.result());
    }
    return rows;
}

void TDMGeral::hashTables(QCryptographicHash& hash, const QStringList& tables, Alias alias)
{
    DigestBuffer digest(hash);
    QSqlDatabase db = database(alias);
    sqlite3* connection = SqliteStatement::connectionOf(db);
    for (const QString& name : tables) {
        const TableSchema::Table table = TableSchema::tableOf(name);
        digest.addTableName(name);
        if (connection) {
            SqliteStatement rows(connection, selectWhole(table), databaseFile(alias), table.name);
            const int columns = rows.columnCount();
            while (rows.step())
                addEngineRow(digest, rows, columns);
        } else {
            QSqlQuery rows = openTable(alias, name, INT_MAX);
            const int columns = rows.record().count();
            QVariantList row;
            while (rows.next()) {
                row.clear();
                for (int c = 0; c < columns; ++c)
                    row << rows.value(c);
                digest.addRow(row);
            }
            if (rows.lastError().isValid())
                throw CoreError(engineError(alias, table.name, rows.lastError()));
        }
    }
    digest.flush();
}

QByteArray TDMGeral::workingTablesDigest()
{
    if (m_storedRead && m_storedRead->stillStored())
        return m_storedRead->m_digest;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hashTables(hash, TableSchema::workingTables());
    return hash.result();
}

const std::vector<QVariantList>* TDMGeral::keptRows(Alias alias, const TableSchema::Table& table, int capacity)
{
    if (!m_storedRead || alias != Alias::Ravelha)
        return nullptr;
    const auto found = m_storedRead->m_tables.constFind(table.name);
    if (found == m_storedRead->m_tables.constEnd() || !m_storedRead->stillStored())
        return nullptr;
    const StoredStateRead::Table& kept = *found;
    if (kept.count > capacity)
        throw CoreError(capacityRefusal(table.name, kept.count, capacity));
    // Rows past the model's capacity were counted, not kept: a read that takes more reads them.
    if (kept.count > qint64(kept.rows.size()))
        return nullptr;
    if (kept.refusal)
        throw CoreError(*kept.refusal);
    return &kept.rows;
}

TDMGeral::StoredStateRead::StoredStateRead(TDMGeral& module)
    : m_module(module), m_outer(module.m_storedRead)
{
    m_connection = SqliteStatement::connectionOf(module.database(Alias::Ravelha));
    if (!m_connection)
        return;
    const QString file = module.databaseFile(Alias::Ravelha);
    // One read transaction for all the tables, unless one is open already (it then holds them).
    const bool own = sqlite3_get_autocommit(m_connection) != 0;
    if (own)
        SqliteStatement(m_connection, QStringLiteral("BEGIN"), file, QString()).execute();
    try {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        DigestBuffer digest(hash);
        for (const QString& name : TableSchema::workingTables()) {
            const TableSchema::Table table = TableSchema::tableOf(name);
            digest.addTableName(name);
            SqliteStatement statement(m_connection, selectWhole(table), file, table.name);
            EngineRead read = readEngineTable(statement, table.kind, tableLabel(Alias::Ravelha, table.name),
                                              modelCapacity(table.kind), &digest);
            m_tables.insert(table.name, Table{std::move(read.rows), read.count, std::move(read.refusal)});
        }
        digest.flush();
        m_digest = hash.result();
        m_dataVersion = dataVersion();
        m_changes = sqlite3_total_changes64(m_connection);
        if (own)
            SqliteStatement(m_connection, QStringLiteral("COMMIT"), file, QString()).execute();
    } catch (...) {
        if (own)
            sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    module.m_storedRead = this;
}

TDMGeral::StoredStateRead::~StoredStateRead()
{
    if (m_module.m_storedRead == this)
        m_module.m_storedRead = m_outer;
}

qint64 TDMGeral::StoredStateRead::dataVersion() const
{
    // Prepared each time: a statement kept open would stop the connection from closing.
    SqliteStatement version(m_connection, QStringLiteral("PRAGMA data_version"),
                            m_module.databaseFile(Alias::Ravelha), QString());
    const qint64 value = version.step() ? version.columnInteger(0) : -1;
    version.reset();
    return value;
}

bool TDMGeral::StoredStateRead::stillStored() const
{
    // The connection it read on (set aside when the module closes or opens one), no change made
    // through it, and none committed by another since the read.
    return m_connection && sqlite3_total_changes64(m_connection) == m_changes && dataVersion() == m_dataVersion;
}

void TDMGeral::setStoredReadAside()
{
    for (StoredStateRead* read = m_storedRead; read; read = read->m_outer)
        read->m_connection = nullptr;
}

QByteArray TDMGeral::tableDigest(Alias alias, const QString& table)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hashTables(hash, {table}, alias);
    return hash.result();
}
