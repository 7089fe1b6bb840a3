// The statements of the program that read or change part of a table (the searches of the history
// and of the register, the purges, a roster's counts), each bound to its values.
#include "UDMGeral.h"

#include "CoreError.h"
#include "TableSchema.h"

#include <QSqlError>
#include <climits>

namespace {

// Every column of a kind of table, each named as the table names it: a server would give the
// names of a bare SELECT * back in lower case.
QString namedColumns(TableSchema::Kind kind)
{
    QStringList named;
    for (const QString& column : TableSchema::columns(kind))
        named << QStringLiteral("%1 AS \"%1\"").arg(column);
    return named.join(QStringLiteral(", "));
}

// LIKE treats % and _ as wildcards; a typed number is matched as it is.
QString escapeLike(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

}

QString TDMGeral::soldierCondition()
{
    return QStringLiteral(" ((Num LIKE ? ESCAPE '\\') OR (Num LIKE ? ESCAPE '\\') OR "
                          "(Num LIKE ? ESCAPE '\\') OR (Num LIKE ? ESCAPE '\\'))");
}

QVariantList TDMGeral::soldierPatterns(const QString& num)
{
    const QString n = escapeLike(num);
    return {n, n + QStringLiteral(" %"), QStringLiteral("% ") + n + QStringLiteral(" %"), QStringLiteral("% ") + n};
}

QSqlQuery TDMGeral::selectAllHist()
{
    // The names are quoted so that the columns keep their case on a server too.
    return run(Alias::Ravelha,
               QStringLiteral("SELECT Dia AS \"Dia\", CodSv AS \"CodSv\", Descr AS \"Descr\", Num AS \"Num\", "
                              "PtVm AS \"PtVm\" FROM Hist ORDER BY Dia, CodSv"),
               {});
}

QSqlQuery TDMGeral::selectAllBasico()
{
    // The names are quoted so that the columns keep their case on a server too.
    return run(Alias::Ravelha,
               QStringLiteral("SELECT Num AS \"Num\", Nome AS \"Nome\", PstGrd AS \"PstGrd\", PR AS \"PR\", "
                              "Ini AS \"Ini\", Fim AS \"Fim\", USv AS \"USv\" FROM Basico ORDER BY Num"),
               {});
}

QSqlQuery TDMGeral::selectRosterWithPersonnel(const QString& rosterFileName)
{
    const TableSchema::Table table = TableSchema::tableOf(rosterFileName);
    if (table.kind != TableSchema::Kind::Roster)
        throw CoreError(QStringLiteral("A tabela %1 não é a escala de um serviço.").arg(rosterFileName));
    return run(Alias::Ravelha,
               QStringLiteral("SELECT r.Num AS \"Num\", b.PstGrd AS \"PstGrd\", b.Nome AS \"Nome do Militar\", "
                              "r.Pt AS \"Pt\", r.Vm AS \"Vm\", b.PR AS \"PrevReal\", b.Ini AS \"Fora Escala de\", "
                              "b.Fim AS \"Fora Escala ate\", b.USv AS \"Ultimos Servicos\" "
                              "FROM %1 r LEFT JOIN Basico b ON b.Num = r.Num ORDER BY r.Num")
                   .arg(table.name),
               {});
}

QSqlQuery TDMGeral::selectBasicoByNum(const QString& num)
{
    return run(Alias::Ravelha, QStringLiteral("SELECT %1 FROM Basico WHERE Num = ? ORDER BY Num").arg(namedColumns(TableSchema::Kind::Personnel)), {num});
}

QSqlQuery TDMGeral::selectBasicoByName(const QString& part)
{
    // The case of the letters A to Z is ignored on either engine, as a data folder's LIKE does; an
    // accented letter is matched as typed (a server's texts are compared as bytes, and its UPPER
    // leaves them alone: the typed part is brought to capitals here, letters A to Z only, so that
    // no engine's own folding of the typed text can make it differ from the stored names).
    QString capitals = escapeLike(part);
    for (QChar& c : capitals) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return run(Alias::Ravelha,
               QStringLiteral("SELECT Num AS \"Num\", Nome AS \"Nome\", PstGrd AS \"PstGrd\", PR AS \"PR\", "
                              "Ini AS \"Ini\", Fim AS \"Fim\", USv AS \"USv\" FROM Basico "
                              "WHERE UPPER(Nome) LIKE ? ESCAPE '\\' ORDER BY Num"),
               {QStringLiteral("%") + capitals + QStringLiteral("%")});
}

QSqlQuery TDMGeral::selectBasicoByAbsenceKind(const QString& kind)
{
    return run(Alias::Ravelha, QStringLiteral("SELECT %1 FROM Basico WHERE PR = ? ORDER BY Num").arg(namedColumns(TableSchema::Kind::Personnel)), {kind});
}

QSqlQuery TDMGeral::selectBasicoWithAbsence()
{
    return run(Alias::Ravelha, QStringLiteral("SELECT %1 FROM Basico WHERE PR <> '' ORDER BY Num").arg(namedColumns(TableSchema::Kind::Personnel)), {});
}

QSqlQuery TDMGeral::selectHistWithSoldier(const QString& num)
{
    return run(Alias::Ravelha, QStringLiteral("SELECT %1 FROM Hist WHERE").arg(namedColumns(TableSchema::Kind::History)) + soldierCondition()
                                   + QStringLiteral(" ORDER BY Dia, CodSv"),
               soldierPatterns(num));
}

QSqlQuery TDMGeral::searchHist(const HistSearch& search)
{
    QStringList conditions;
    QVariantList values;
    if (search.from.isValid() && search.to.isValid()) {
        conditions << QStringLiteral("(Dia BETWEEN ? AND ?)");
        values << search.from << search.to;
    }
    if (!search.codes.isEmpty()) {
        QStringList marks;
        for (int code : search.codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        conditions << QStringLiteral("(CodSv IN (%1))").arg(marks.join(QStringLiteral(", ")));
    }
    if (!search.soldier.isEmpty()) {
        conditions << soldierCondition();
        values << soldierPatterns(search.soldier);
    }
    if (!search.kind.isEmpty()) {
        conditions << QStringLiteral("(PtVm = ?)");
        values << search.kind;
    }
    QString sql = QStringLiteral("SELECT %1 FROM Hist").arg(namedColumns(TableSchema::Kind::History));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return run(Alias::Ravelha, sql + QStringLiteral(" ORDER BY Dia, CodSv"), values);
}

void TDMGeral::requireSoundHistory()
{
    readRows(Alias::Ravelha, QStringLiteral("Hist"), INT_MAX);
}

QSqlQuery TDMGeral::selectHistFrom(const QDate& day)
{
    requireSoundHistory();
    return run(Alias::Ravelha, QStringLiteral("SELECT %1 FROM Hist WHERE Dia >= ? ORDER BY Dia, CodSv").arg(namedColumns(TableSchema::Kind::History)), {day});
}

int TDMGeral::deleteHistFrom(const QDate& day)
{
    requireSoundHistory();
    const int removed = run(Alias::Ravelha, QStringLiteral("DELETE FROM Hist WHERE Dia >= ?"), {day}).numRowsAffected();
    forgetReadMark(QStringLiteral("Hist"));
    return removed;
}

int TDMGeral::countHist()
{
    QSqlQuery query = run(Alias::Ravelha, QStringLiteral("SELECT COUNT(*) FROM Hist"), {});
    return query.next() ? query.value(0).toInt() : 0;
}

int TDMGeral::deleteHistBefore(const QDate& day)
{
    requireSoundHistory();
    const int removed = run(Alias::Ravelha, QStringLiteral("DELETE FROM Hist WHERE Dia < ?"), {day}).numRowsAffected();
    forgetReadMark(QStringLiteral("Hist"));
    return removed;
}

void TDMGeral::zeroRosterCounts(int serviceCode)
{
    const QString table = TableSchema::tableOf(TableSchema::rosterFileName(serviceCode)).name;
    forgetReadMark(table);
    run(Alias::Ravelha, QStringLiteral("UPDATE %1 SET Pt = 0, Vm = 0").arg(table), {});
}

void TDMGeral::insertRosterRow(int serviceCode, const QString& num, int pt, int vm)
{
    const QString table = TableSchema::tableOf(TableSchema::rosterFileName(serviceCode)).name;
    forgetReadMark(table);
    run(Alias::Ravelha, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(table), {num, pt, vm});
}

void TDMGeral::emptyTablesForReset()
{
    SqlTransaction transaction(database(Alias::Ravelha));
    for (const char* table : {"Sv1", "Sv2", "Sv3", "Sv4", "Sv5", "Sv6", "Sv", "Hist", "Basico"}) {
        forgetReadMark(QLatin1String(table));
        run(Alias::Ravelha, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
    }
    transaction.commit();
}
