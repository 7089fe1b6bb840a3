#pragma once
// Readings of the stored tables that many tests compare before and after an operation.

#include "data/Dates.h"
#include "data/UDMGeral.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// The rows of a stored table in key order, each as its values joined by "|".
inline QStringList StoredRows(TDMGeral& module, const QString& table)
{
    QSqlQuery q = module.openTable(Alias::Ravelha, table, 100000);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c)
            values << q.value(c).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The tables named, each as "== table" then its rows.
inline QStringList StoredTables(TDMGeral& module, const QStringList& tables)
{
    QStringList state;
    for (const QString& table : tables)
        state << QStringLiteral("== ") + table << StoredRows(module, table);
    return state;
}

// The rows written as the Qt driver writes them: one QSqlQuery insert, each value bound as given
// (a day as its stored text, a null day as a null text).
inline QString writeThroughQt(TDMGeral& module, const QString& table, const QList<QVariantList>& rows)
{
    const TableSchema::Table t = TableSchema::tableOf(table);
    QSqlDatabase db = module.database(Alias::Ravelha);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(t.name)))
        return q.lastError().text();
    const QStringList columns = TableSchema::columns(t.kind);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t.name, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row.at(i);
            if (v.typeId() == QMetaType::QDate)
                q.bindValue(i, v.toDate().isValid() ? QVariant(Dates::toStorage(v.toDate()))
                                                    : QVariant(QMetaType(QMetaType::QString)));
            else
                q.bindValue(i, v);
        }
        if (!q.exec())
            return q.lastError().text();
    }
    return QString();
}

inline void writeThroughModule(TDMGeral& module, const QString& table, const QList<QVariantList>& rows)
{
    TDMGeral::TableWriter writer(module, Alias::Ravelha, table);
    for (const QVariantList& row : rows)
        writer.append(row);
    writer.commit();
}
