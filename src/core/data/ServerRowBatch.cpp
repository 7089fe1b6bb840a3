/*
 * Builds one JSON array of row objects and inserts it into a table of a PostgreSQL server with a
 * single statement; on other engines, InsertRows instead runs one prepared insert per row. The
 * constructor fixes each column's key text once. append() adds one object per row to the
 * still-open array. insert() closes the array only in the value it binds, so m_json stays open.
 * Values are turned into JSON by their variant type, and the server then converts them by the
 * types of the table's columns.
 */
#include "ServerRowBatch.h"

#include "CoreError.h"
#include "EngineErrors.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// A text as a JSON string: the quote, the backslash and the control characters escaped.
void appendJsonString(QString& json, const QString& text)
{
    json += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            json += QLatin1Char('\\');
            json += c;
        } else if (u < 0x20) {
            json += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
    json += QLatin1Char('"');
}

void appendJsonValue(QString& json, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        json += QLatin1String("null");
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        // A text that is null, not merely empty, goes as JSON null and is stored as NULL; an empty
        // text goes as "".
        if (text.isNull())
            json += QLatin1String("null");
        else
            appendJsonString(json, text);
        return;
    }
    case QMetaType::Bool:
        json += value.toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        json += QString::number(value.toLongLong());
        return;
    // Unsigned types are read as unsigned so that a ULongLong above LLONG_MAX keeps its digits
    // instead of turning negative.
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        json += QString::number(value.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            json += QString::number(number, 'g', QLocale::FloatingPointShortest);
        else   // JSON has no such number; the server reads its own words for them
            appendJsonString(json, std::isnan(number) ? QStringLiteral("NaN")
                                   : number > 0       ? QStringLiteral("Infinity")
                                                      : QStringLiteral("-Infinity"));
        return;
    }
    default:
        // Any other type goes as the string of its toString(), and the server converts it by its
        // column's type.
        appendJsonString(json, value.toString());
    }
}

}

bool ServerRowBatch::fits(const QSqlDatabase& db)
{
    // The batch statement depends on json_populate_recordset, so it is chosen only for the QPSQL
    // driver.
    return db.driverName() == QStringLiteral("QPSQL");
}

ServerRowBatch::ServerRowBatch(const QString& table, const QStringList& columns) : m_table(table), m_columns(columns)
{
    for (const QString& column : columns) {
        QString key;
        // A column named Num gets the key "num":, matching the name the server folds it to.
        appendJsonString(key, column.toLower());
        m_keys << key + QLatin1Char(':');
    }
    m_json = QStringLiteral("[");
}

void ServerRowBatch::append(const QVariantList& row)
{
    // The count before the increment tells the first row apart: row 0 gets no leading comma, and
    // each later row gets one.
    if (m_rows++ > 0)
        m_json += QLatin1Char(',');
    m_json += QLatin1Char('{');
    // Values past the last column are dropped, and a shorter row leaves out the keys of its later
    // columns.
    for (int i = 0; i < m_keys.size() && i < row.size(); ++i) {
        if (i > 0)
            m_json += QLatin1Char(',');
        m_json += m_keys.at(i);
        appendJsonValue(m_json, row.at(i));
    }
    m_json += QLatin1Char('}');
}

std::optional<QSqlError> ServerRowBatch::insert(const QSqlDatabase& db) const
{
    if (m_rows == 0)
        return std::nullopt;
    // The table's and the columns' names come from the program's schema, never from typed text.
    const QString columns = m_columns.join(QStringLiteral(", "));
    QSqlQuery query(db);
    // NULL::table supplies the table's record type, so each key is converted by its own column;
    // WITH ORDINALITY with ORDER BY keeps the rows in the order they were appended.
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, ?) "
                                      "WITH ORDINALITY AS r ORDER BY r.ordinality")
                           .arg(m_table, columns)))
        return query.lastError();
    query.bindValue(0, m_json + QLatin1Char(']'));
    if (!query.exec())
        return query.lastError();
    return std::nullopt;
}

void InsertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows)
{
    // An empty list sends nothing, not even a prepare.
    if (rows.isEmpty())
        return;
    if (ServerRowBatch::fits(db)) {
        ServerRowBatch batch(table, columns);
        for (const QVariantList& row : rows)
            batch.append(row);
        if (const std::optional<QSqlError> error = batch.insert(db))
            throw CoreError(EngineErrorMessage(db, table, *error));
        return;
    }
    QSqlQuery insert(db);
    // One mark per column: three columns give "?, ?, ?".
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks)))
        throw CoreError(EngineErrorMessage(db, table, insert.lastError()));
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            insert.bindValue(i, row.at(i));
        // The first row that fails throws; the rows executed before it stay in the open
        // transaction.
        if (!insert.exec())
            throw CoreError(EngineErrorMessage(db, table, insert.lastError()));
    }
}
