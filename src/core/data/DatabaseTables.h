#pragma once
// Small helpers on any connection, a data folder's file or a server's unit: one statement run with
// its values, and the tables the database holds.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Runs one statement of a small table of the data layer (`table` names it in a refusal): bound
// when it has values, run as it is when not, since a server cannot prepare a statement that
// creates a table.
QSqlQuery RunStatement(const QSqlDatabase& db, const QString& table, const QString& sql, const QVariantList& values = {});

// The tables a connection's database holds (on a server, those of the unit's schema), and whether
// it holds one: names are compared ignoring case, since a server gives them back in lower case.
QStringList TablesOf(const QSqlDatabase& db);
bool HasTable(const QSqlDatabase& db, const QString& table);

// Whether a query on the connection may read its rows forward only (less memory). Not on a server:
// there a forward-only query drops the rows it has not read yet as soon as the connection runs
// another statement, even the clean-up of a statement done with.
bool ForwardOnlyFits(const QSqlDatabase& db);
