/*
 * Finds the history records that list a soldier's number within a day range and turns them into
 * the questions put to the keeper before excluding him or registering an absence. RosteredDutiesOf
 * filters the module's history query by day and by exact number. dutyList and RosteredDutyLine
 * format what it returns, with the list capped. SoldierWho and SoldiersCount name the soldier and
 * the counts that the messages use.
 */
#include "RosteredDuties.h"

#include "data/Dates.h"
#include "data/UDMGeral.h"

#include <QStringList>

namespace {

// More lines than a message box can show on a small screen are summed up.
constexpr int ListedDuties = 15;

QString dutyList(const std::vector<RosteredDuty>& duties)
{
    QStringList lines;
    for (const RosteredDuty& duty : duties) {
        // The check comes before the append, so at most fifteen duties are listed: with 20 duties,
        // 15 lines are followed by "... e mais 5".
        if (lines.size() == ListedDuties) {
            lines << QStringLiteral("... e mais %1").arg(duties.size() - ListedDuties);
            break;
        }
        lines << RosteredDutyLine(duty);
    }
    return lines.join(QLatin1Char('\n'));
}

const QString SwapFirst = QStringLiteral("Para tirá-lo deles antes, use a aba \"Trocas Sv\".");

}

std::vector<RosteredDuty> RosteredDutiesOf(const QString& num, const QDate& from, const QDate& to)
{
    std::vector<RosteredDuty> duties;
    // An empty number queries nothing and yields no duties.
    if (num.isEmpty())
        return duties;
    QSqlQuery query = TDMGeral::instance().selectHistWithSoldier(num);
    while (query.next()) {
        const QDate day = Dates::fromStorage(query.value(QStringLiteral("Dia")).toString());
        // Days that do not parse are skipped; an invalid `to` leaves the range open at its end.
        if (!day.isValid() || day < from || (to.isValid() && day > to))
            continue;
        // The patterns of the query find the number between blanks; the list is split as the
        // history's readers split it, so that only the number itself counts.
        const QStringList nums = query.value(QStringLiteral("Num")).toString().split(QLatin1Char(' '));
        // Whole words are compared exactly, so "2" does not match a record listing only "24".
        if (!nums.contains(num))
            continue;
        duties.push_back({day, query.value(QStringLiteral("CodSv")).toInt(), query.value(QStringLiteral("Descr")).toString()});
    }
    return duties;
}

QString RosteredDutyLine(const RosteredDuty& duty)
{
    return QStringLiteral("%1  Serviço %2 (%3)").arg(Dates::show(duty.day)).arg(duty.code).arg(duty.descr);
}

QString ExcludeRosteredQuestion(const QString& who, const std::vector<RosteredDuty>& duties)
{
    return QStringLiteral("O militar %1 já está escalado nestes dias:\n\n%2\n\n"
                          "Excluído, ele continua nesses serviços. %3\n\nExcluir o militar assim mesmo?")
        .arg(who, dutyList(duties), SwapFirst);
}

QString AbsenceRosteredQuestion(const QString& who, const QDate& start, const QDate& end,
                                const std::vector<RosteredDuty>& duties)
{
    return QStringLiteral("O militar %1 já está escalado nestes dias do afastamento de %2 a %3:\n\n%4\n\n"
                          "O afastamento não o tira desses serviços. %5\n\nRegistrar o afastamento assim mesmo?")
        .arg(who, Dates::show(start), Dates::show(end), dutyList(duties), SwapFirst);
}

QString SoldiersCount(int count)
{
    // Zero and negative counts both read as none.
    if (count <= 0)
        return QStringLiteral("nenhum militar");
    return count == 1 ? QStringLiteral("1 militar") : QStringLiteral("%1 militares").arg(count);
}

QString SoldierWho(const QString& num, const QString& pstGrd, const QString& nome)
{
    // Trimming drops the blank left by an empty rank or name, so "" and "SILVA" give "24 (SILVA)".
    const QString name = QStringList{pstGrd, nome}.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? num : QStringLiteral("%1 (%2)").arg(num, name);
}
