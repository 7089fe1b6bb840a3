#pragma once
// Many rows into one table of a PostgreSQL server by a single statement. Each statement is a round
// trip to the server, and a commit at capacity writes thousands of rows: sent one by one, or a
// hundred at a time, the waiting outweighed the work. The rows travel as one bound value, a JSON
// array of objects keyed by column, which the server turns into rows of the table's own type
// (json_populate_recordset): every value is converted by its column's own rules, as a bound value
// of the row-by-row insert was, and nothing typed is ever pasted into SQL.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ServerRowBatch {
public:
    // Whether the connection is a PostgreSQL server's, where a batch can be sent.
    static bool fits(const QSqlDatabase& db);

    ServerRowBatch(const QString& table, const QStringList& columns);

    // One row, its values in the order of the columns (the caller checks their number). A null
    // value, and a null text, are stored as NULL; an empty text stays an empty text; a yes/no is
    // stored as 1 or 0, as on the data folder's engine.
    void append(const QVariantList& row);
    int rows() const { return m_rows; }

    // Inserts the rows appended, in the order appended (an identity column numbers them in that
    // order), by one statement in the connection's open transaction; nothing to insert sends
    // nothing. Returns the engine's error, if any.
    std::optional<QSqlError> insert(const QSqlDatabase& db) const;

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_keys;   // the columns as the server names them: folded to lower case
    QString m_json;       // "[{...},{...}" so far; closed by insert()
    int m_rows = 0;
};

// Inserts the rows (values in the order of `columns`) into `table`, in their order, inside the
// connection's open transaction: on a server by one statement, elsewhere through one prepared
// insert. An engine error throws CoreError naming the table.
void InsertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows);
