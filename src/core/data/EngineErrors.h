#pragma once
// The keeper's words for what a database engine answered: a data folder's file or a server's unit.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The keeper's words for an error of the engine on a database file (while working on `table`, when
// given): a locked, read-only, full, unreadable or damaged file is named as such, and the engine's
// own text follows.
QString EngineErrorMessage(const QString& databaseFile, const QString& table, const QSqlError& error);
// The same for a unit kept on a server (`server` as the keeper reads it: "host/database"): a lost
// connection, a missing permission, a full disk or a conflict is named as such.
QString ServerErrorMessage(const QString& server, const QString& table, const QSqlError& error);
// The message that fits the connection: a server's or a database file's.
QString EngineErrorMessage(const QSqlDatabase& db, const QString& table, const QSqlError& error);
