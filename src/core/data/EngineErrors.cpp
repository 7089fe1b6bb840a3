/*
 * Builds the Portuguese message shown when a database engine refuses a statement. It picks a
 * sentence by the error's code, names the database and the table, and then adds the engine's own
 * text after a line break. The overload taking a connection picks by driver: PostgreSQL
 * connections get ServerErrorMessage with host/database, and any other connection gets the
 * file-based SQLite wording.
 */
#include "EngineErrors.h"

#include <QDir>
#include <QFileInfo>

QString EngineErrorMessage(const QString& databaseFile, const QString& table, const QSqlError& error)
{
    const QFileInfo file(databaseFile);
    // The database is named by its file name and its folder's native path, e.g. x.db da pasta
    // "/data/Dados".
    const QString where = QStringLiteral("%1 da pasta \"%2\"")
                              .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    // An empty table name leaves the parenthesis out, as when TablesOf fails.
    const QString onTable = table.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(table);
    // SQLite's primary result codes; an extended code keeps its primary one in the low byte.
    bool isCode = false;
    // A code that is not a number sets isCode false and falls to the general sentence. An extended
    // code such as 266 masks to 10 and gets the disk-error sentence.
    const int code = error.nativeErrorCode().toInt(&isCode) & 0xFF;
    QString what;
    switch (isCode ? code : -1) {
    case 5:    // SQLITE_BUSY
    case 6:    // SQLITE_LOCKED
        what = QStringLiteral("O banco de dados %1 está bloqueado por outro programa%2; feche-o e tente de novo.");
        break;
    case 8:    // SQLITE_READONLY
        what = QStringLiteral("O banco de dados %1 não pôde ser gravado%2: o arquivo é somente leitura.");
        break;
    case 13:   // SQLITE_FULL
        what = QStringLiteral("O banco de dados %1 não pôde ser gravado%2: o disco está cheio.");
        break;
    case 10:   // SQLITE_IOERR
        what = QStringLiteral("O arquivo %1 não pôde ser lido ou gravado%2: erro de disco.");
        break;
    case 11:   // SQLITE_CORRUPT
        what = QStringLiteral("O arquivo %1 está danificado%2: não é um banco de dados válido.");
        break;
    case 14:   // SQLITE_CANTOPEN
        what = QStringLiteral("O arquivo %1 não pôde ser aberto%2.");
        break;
    case 26:   // SQLITE_NOTADB
        what = QStringLiteral("O arquivo %1 não é um banco de dados válido%2.");
        break;
    default:
        what = QStringLiteral("Erro no banco de dados %1%2.");
        break;
    }
    // A single arg call fills %1 with the place and %2 with the table part.
    return what.arg(where, onTable) + QStringLiteral("\nResposta do banco de dados: ") + error.text();
}

QString ServerErrorMessage(const QString& server, const QString& table, const QSqlError& error)
{
    const QString onTable = table.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(table);
    // The server's own codes (SQLSTATE): the class is in the first two characters.
    const QString code = error.nativeErrorCode();
    QString what;
    // A connection dropped mid-statement carries no code: the client library's words tell it.
    const QString text = error.text();
    // Any one of these phrases is enough, matched case-sensitively.
    const bool dropped = text.contains(QStringLiteral("server closed the connection"))
        || text.contains(QStringLiteral("terminating connection")) || text.contains(QStringLiteral("no connection to the server"))
        || text.contains(QStringLiteral("connection to server"));
    // Class 08 or 57P codes, a ConnectionError and a dropped connection all give the
    // lost-connection sentence. This test comes first, so it wins over the specific codes below.
    if (code.startsWith(QStringLiteral("08")) || code.startsWith(QStringLiteral("57P"))
        || error.type() == QSqlError::ConnectionError || dropped)
        what = QStringLiteral("A conexão com o servidor %1 foi perdida ou recusada%2. Verifique a rede e o servidor "
                              "e tente de novo.");
    else if (code == QStringLiteral("42501"))
        what = QStringLiteral("O usuário do banco não tem permissão na unidade do servidor %1%2.");
    else if (code == QStringLiteral("53100"))
        what = QStringLiteral("O servidor %1 não pôde gravar%2: o disco do servidor está cheio.");
    else if (code == QStringLiteral("25006"))
        what = QStringLiteral("O servidor %1 aceita só leitura%2: nada pôde ser gravado.");
    else if (code == QStringLiteral("40001") || code == QStringLiteral("40P01"))
        what = QStringLiteral("O servidor %1 recusou a gravação%2 por conflito com outro computador; tente de novo.");
    else
        what = QStringLiteral("Erro no servidor %1%2.");
    return what.arg(server, onTable) + QStringLiteral("\nResposta do banco de dados: ") + error.text();
}

QString EngineErrorMessage(const QSqlDatabase& db, const QString& table, const QSqlError& error)
{
    // The server is named as host/database, so host srv with database unidade reads "srv/unidade".
    if (db.driverName() == QStringLiteral("QPSQL"))
        return ServerErrorMessage(db.hostName() + QLatin1Char('/') + db.databaseName(), table, error);
    // For SQLite the connection's database name is the file path, which the file wording splits
    // into file and folder.
    return EngineErrorMessage(db.databaseName(), table, error);
}
