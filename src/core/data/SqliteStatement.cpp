/*
 * Wraps one SQLite prepared statement that runs on the connection the Qt QSQLITE driver already
 * holds, so its work falls inside whatever transaction that QSqlDatabase has open. connectionOf()
 * must find that connection first, and the constructor prepares the SQL on it. The bind methods
 * then fill the 0-based positions, which are shifted by one for the engine. step(), execute() and
 * reset() run the statement, and the column readers read the current row. Each error code is
 * turned by check()/fail() or step() into a CoreError carrying the engine's message for the file
 * and table given at construction.
 */
#include "SqliteStatement.h"

#include "CoreError.h"
#include "UDMGeral.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <optional>
#include <sqlite3.h>

namespace {

// Whether the driver's SQLite is the program's: asked once, through the driver, of the first
// database that comes by. Two copies of the library in one program would each keep their own
// connections, and a handle of one must never reach the other.
bool sameLibrary(const QSqlDatabase& db)
{
    // The answer is cached only once the query has succeeded; a failed query leaves it unset so
    // the next database is asked.
    static std::optional<bool> same;
    if (!same) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.next())
            return false;   // asked again next time: the database may not be readable yet
        same = query.value(0).toString() == QLatin1String(sqlite3_sourceid());
    }
    return *same;
}

}

sqlite3* SqliteStatement::connectionOf(const QSqlDatabase& db)
{
    // The handle is checked in order: open database, QSQLITE driver name, driver present. Any
    // other driver's handle is not an sqlite3 pointer.
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The QVariant holds the pointer value itself, so the payload is read as a pointer to a
    // pointer.
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection || !sameLibrary(db))
        return nullptr;
    return connection;
}

SqliteStatement::SqliteStatement(sqlite3* connection, const QString& sql, const QString& databaseFile,
                                 const QString& table)
    : m_connection(connection), m_file(databaseFile), m_table(table)
{
    const QByteArray text = sql.toUtf8();
    // Counts the UTF-8 bytes passed in, so the text needs no terminator. The persistent flag tells
    // SQLite that the statement is meant to be reused across many rows.
    const int code = sqlite3_prepare_v3(m_connection, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                        &m_statement, nullptr);
    if (code != SQLITE_OK) {
        // sqlite3_finalize on a null statement does nothing, so this is harmless when prepare left
        // nothing behind. fail() throws, so the constructor never finishes with a null statement.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        fail(code, "Unable to execute statement");
    }
    // Each '?' gets one reusable text buffer. A statement with 3 parameters gets buffers 0..2, and
    // bindText on position 3 throws std::out_of_range from at().
    m_texts.resize(size_t(sqlite3_bind_parameter_count(m_statement)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

// The message the keeper reads, in the words used for every error of the engine; the engine's
// text is followed by what was being done, as the Qt driver words it.
void SqliteStatement::fail(int code, const char* what) const
{
    // The action goes in as the driver text and the engine's last message as the database text.
    // The SQLite result code becomes the native error code, as a string.
    const QSqlError error(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_connection)),
                          QSqlError::StatementError, QString::number(code));
    throw CoreError(EngineErrorMessage(m_file, m_table, error));
}

void SqliteStatement::check(int code, const char* what) const
{
    if (code != SQLITE_OK)
        fail(code, what);
}

int SqliteStatement::parameterCount() const
{
    return int(m_texts.size());
}

void SqliteStatement::bindNull(int position)
{
    check(sqlite3_bind_null(m_statement, position + 1), "Unable to bind parameters");
}

void SqliteStatement::bindInteger(int position, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, position + 1, value), "Unable to bind parameters");
}

void SqliteStatement::bindReal(int position, double value)
{
    check(sqlite3_bind_double(m_statement, position + 1, value), "Unable to bind parameters");
}

void SqliteStatement::bindText(int position, QStringView text)
{
    // UTF-8 written into the position's own buffer, which stays until the next bind there. A text
    // with a surrogate goes to the engine as UTF-16, as the Qt driver gives it: a lone surrogate
    // then becomes exactly what it always became.
    std::string& buffer = m_texts.at(size_t(position));
    // Three bytes per UTF-16 unit is the most the BMP branches below can write, so the loop never
    // needs bounds checks. For example, "aé" reserves 6 bytes and uses 3: 'a' gives 0x61, and
    // U+00E9 gives 0xC0|3 = 0xC3 followed by 0x80|0x29 = 0xA9.
    buffer.resize(size_t(text.size()) * 3);
    char* out = buffer.data();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // The UTF-16 path asks SQLite to copy the text, because the QStringView may not
            // outlive this call. Anything already written into the buffer is abandoned.
            check(sqlite3_bind_text16(m_statement, position + 1, text.utf16(), int(text.size() * 2),
                                      SQLITE_TRANSIENT),
                  "Unable to bind parameters");
            return;
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    // SQLITE_STATIC is valid only because the buffer lives in m_texts until the same position is
    // bound again or the statement is destroyed. The length is what the loop actually wrote, not
    // the reserved size.
    check(sqlite3_bind_text(m_statement, position + 1, buffer.data(), int(out - buffer.data()), SQLITE_STATIC),
          "Unable to bind parameters");
}

void SqliteStatement::bindValue(int position, const QVariant& value)
{
    // An invalid QVariant and a null one of any type both become SQL NULL before the type is
    // looked at.
    if (!value.isValid() || value.isNull()) {
        bindNull(position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isNull())
            bindNull(position);
        else
            bindText(position, text);
        return;
    }
    case QMetaType::Int:
        bindInteger(position, *static_cast<const int*>(value.constData()));
        return;
    case QMetaType::Bool:
        // A bool is stored as 1 or 0.
        bindInteger(position, value.toInt());
        return;
    case QMetaType::LongLong:
        bindInteger(position, *static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::UInt:
        // An unsigned int is widened to 64 bits, so 4000000000 stays positive instead of wrapping.
        bindInteger(position, value.toLongLong());
        return;
    case QMetaType::Double:
        bindReal(position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        if (bytes.isNull())
            bindNull(position);
        else
            check(sqlite3_bind_blob(m_statement, position + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT),
                  "Unable to bind parameters");
        return;
    }
    case QMetaType::QDate:
        if (value.toDate().isNull())
            bindNull(position);
        else
            bindText(position, value.toString());
        return;
    case QMetaType::QDateTime:
        if (value.toDateTime().isNull())
            bindNull(position);
        else
            bindText(position, value.toDateTime().toString(Qt::ISODateWithMs));
        return;
    case QMetaType::QTime:
        if (value.toTime().isNull())
            bindNull(position);
        else
            bindText(position, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        return;
    default:
        // Any other type is stored as whatever QVariant::toString() gives for it.
        bindText(position, value.toString());
        return;
    }
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE) {
        // The reset comes straight after completion, so the next step() after new binds starts
        // from the first row. The bindings themselves stay.
        sqlite3_reset(m_statement);
        return false;
    }
    // The message is taken before the reset, which leaves the statement ready again.
    const QSqlError error(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(m_connection)),
                          QSqlError::ConnectionError, QString::number(code));
    // The reset clears the failed run so the statement can be used again after the caller catches
    // the exception.
    sqlite3_reset(m_statement);
    throw CoreError(EngineErrorMessage(m_file, m_table, error));
}

void SqliteStatement::execute()
{
    // The loop discards any rows, so a SELECT passed here also runs to completion and is reset.
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

int SqliteStatement::columnType(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

qint64 SqliteStatement::columnInteger(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::columnReal(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QByteArrayView SqliteStatement::columnBytes(int column) const
{
    // The pointer is asked for before the size, so the byte count matches the form just produced.
    // A NULL column reads as an empty view with no data pointer.
    if (sqlite3_column_type(m_statement, column) == SQLITE_BLOB) {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        return QByteArrayView(static_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, column));
    }
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    return QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, column));
}

QVariant SqliteStatement::columnValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        return QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, column)));
    }
    case SQLITE_NULL:
        // A NULL becomes a null QString-typed QVariant, not an invalid one, matching what the Qt
        // driver returns.
        return QVariant(QMetaType::fromType<QString>());
    default:
        break;
    }
    // Plain ASCII reads the same in any form; anything else goes through the engine's own
    // conversion, so that bytes that are no UTF-8 come out as the driver shows them.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // Numbers stored as text also take this path, through their text form.
    const int size = sqlite3_column_bytes(m_statement, column);
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = (static_cast<unsigned char>(text[i]) & 0x80) == 0;
    // When all bytes are below 0x80, Latin-1 decoding equals UTF-8 decoding and saves the UTF-16
    // conversion.
    if (ascii)
        return QVariant(QString::fromLatin1(text, size));
    const void* wide = sqlite3_column_text16(m_statement, column);
    // The byte count of the UTF-16 form is halved to get QChars. "é" stored as 2 UTF-8 bytes
    // yields 2 UTF-16 bytes, which is 1 QChar.
    return QVariant(QString(static_cast<const QChar*>(wide), sqlite3_column_bytes16(m_statement, column) / 2));
}
