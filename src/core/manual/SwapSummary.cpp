/*
 * Builds the lines the keeper reads before a swap is written: the service and day, who leaves and
 * who enters, the history list before and after, the count of each credited or debited soldier in
 * every roster that lists him, and warnings about B. The "before" side is read from the loaded
 * model through Global(), and the "after" side from the roster tables passed in, which the plan
 * has worked out; nothing here writes. The passed tables must be indexed by the same service codes
 * as Global().Grades, since each code is read from both side by side.
 */
#include "SwapSummary.h"

#include "data/Dates.h"
#include "data/SoldierNames.h"
#include "data/UGlobal.h"
#include "rostering/Rules.h"

#include <cstdlib>

namespace {

// The same "0" that SwapRequest takes for nobody; movement and SwapSummary compare A and B against
// it.
const QString Nobody = QStringLiteral("0");

// "31 (Cb Lemos)"; a number without a personnel record says so.
QString who(const QString& num)
{
    // A number with no record in the register still gets a line, with "sem cadastro" in place of
    // the name.
    const std::optional<QString> name = SoldierNames(Global().SoldierTable).find(num);
    return num + QStringLiteral(" (") + name.value_or(QStringLiteral("sem cadastro")) + QLatin1Char(')');
}

QString shownList(const QString& list)
{
    // Going through ListedNumbers collapses extra blanks, so a stored "31  7" is shown as "31 7".
    return ListedNumbers(list).join(QLatin1Char(' '));
}

// The two nobody cases are checked before the choice, so "A e B" only changes the sentence when
// both A and B are soldiers.
QString movement(const SwapFacts& f)
{
    if (f.a == Nobody)
        return QStringLiteral("Entra %1; ninguém sai.").arg(who(f.b));
    if (f.b == Nobody)
        return QStringLiteral("Sai %1; ninguém entra.").arg(who(f.a));
    if (f.choice == SwapChoice::AandB)
        return QStringLiteral("Entra %1 e %2 fica no serviço: computa-se o serviço para os dois.").arg(who(f.b), who(f.a));
    return QStringLiteral("Sai %1 e entra %2: computa-se o serviço só para %3.").arg(who(f.a), who(f.b), f.b);
}

// The row of a soldier in a roster table, or 0.
int rowOf(const RosterTable& roster, const QString& num)
{
    // Rows start at 1 and the scan stops at the first empty number cell, so a soldier listed below
    // a blank row is not found and gets 0.
    for (int row = 1; row <= Capacity::RosterRows && !roster.cell(RosterTable::NumCol, row).isEmpty(); ++row)
        if (roster.cell(RosterTable::NumCol, row) == num)
            return row;
    return 0;
}

// One line per described service whose stored roster lists the soldier: the count in the column of
// the day's kind ("Vm" reads VmCol, any other kind PtCol), first from the stored roster, then from
// the table after the swap. The row is looked up again in the "after" table instead of reusing the
// stored row.
QStringList countLines(const SwapFacts& f, const QString& num, const std::vector<RosterTable>& after)
{
    const GlobalModel& g = Global();
    const int column = f.kind == QStringLiteral("Vm") ? RosterTable::VmCol : RosterTable::PtCol;
    QStringList lines;
    for (int n = 1; n <= Capacity::Services; ++n) {
        if (g.ServiceTable[n].Descr.isEmpty())
            continue;
        const int row = rowOf(g.Grades[n], num);
        if (row == 0)
            continue;
        lines << QStringLiteral("%1 em %2: %3 de %4 para %5")
                     .arg(num, g.ServiceTable[n].Descr, f.kind, g.Grades[n].cell(column, row),
                          after[n].cell(column, rowOf(after[n], num)));
    }
    // A soldier in no roster still gets one line, so every credited or debited number shows up in
    // the summary.
    if (lines.isEmpty())
        lines << QStringLiteral("%1 não está em nenhuma escala: nenhuma contagem muda.").arg(num);
    return lines;
}

// The rules of the automatic roster that B would break that day.
QStringList warnings(const SwapFacts& f)
{
    const GlobalModel& g = Global();
    const QString day = Dates::show(f.day);
    QStringList lines;
    // The first check needs no register record, so it is made even for a B who is not registered.
    if (rowOf(g.Grades[f.serviceCode], f.b) == 0)
        lines << QStringLiteral("Atenção: %1 não está na escala de %2.").arg(f.b, g.ServiceTable[f.serviceCode].Descr);
    const int index = FindSoldier(f.b);
    // Without a register record there is no leave period or last-service list to check, so only
    // the roster warning can be given.
    if (index == 0)
        return lines;
    const SoldierRecord& s = g.SoldierTable[index];
    // The period counts both of its ends: a swap on Ini or on Fim is warned. PR "P" means the
    // leave is planned; any other PR is worded as already out.
    if (s.Ini.isValid() && s.Fim.isValid() && s.Ini <= f.day && f.day <= s.Fim) {
        const QString period = Dates::show(s.Ini) + QStringLiteral(" a ") + Dates::show(s.Fim);
        lines << (s.PR == QStringLiteral("P")
                      ? QStringLiteral("Atenção: %1 está previsto sair da escala de %2.").arg(f.b, period)
                      : QStringLiteral("Atenção: %1 está fora da escala de %2.").arg(f.b, period));
    }
    QStringList sameDay;
    // Other records of the same day that list B; the record being swapped is left out by its
    // service code.
    for (int i = 1; i <= HistoryInUse(); ++i) {
        const HistoryRecord& h = g.HistoryCache[i];
        if (h.Dia == f.day && h.CodSv != f.serviceCode && ListedNumbers(h.Num).contains(f.b))
            sameDay << h.Descr;
    }
    bool servedThatDay = !sameDay.isEmpty();
    for (const QDate& served : s.USv) {
        if (!served.isValid())
            continue;
        // Distance in days between a last service and the swap day. For example, a service on the
        // 10th and a swap on the 12th are 2 apart, below 3, so the 48-hour warning is given; a
        // swap on the 13th is 3 apart and gives none.
        const qint64 apart = std::llabs(served.toJulianDay() - f.day.toJulianDay());
        if (apart == 0)
            servedThatDay = true;
        else if (apart < 3)
            lines << QStringLiteral("Atenção: %1 não terá folga de 48 Hs no dia %2: tem serviço no dia %3.")
                         .arg(f.b, day, Dates::show(served));
    }
    // One warning for the same day, whether the history or the last-service list found it. It
    // names the other services only when the history found them.
    if (servedThatDay)
        lines << (sameDay.isEmpty() ? QStringLiteral("Atenção: %1 já tem serviço no dia %2.").arg(f.b, day)
                                    : QStringLiteral("Atenção: %1 já tem serviço no dia %2: %3.")
                                          .arg(f.b, day, sameDay.join(QStringLiteral(", "))));
    return lines;
}

}

// Lines in this order: service and day, the movement, the list before, the list after, the count
// lines of the credited and then the debited soldiers, and last B's warnings. An "after" list with
// no numbers is shown as the record leaving the history. No warnings are given when B is nobody.
QStringList SwapSummary(const SwapFacts& f, const std::vector<RosterTable>& gradesAfter)
{
    const QString descr = Global().ServiceTable[f.serviceCode].Descr;
    QStringList lines;
    lines << QStringLiteral("Serviço: %1   Dia: %2 (%3)").arg(descr, Dates::show(f.day), f.kind);
    lines << movement(f);
    lines << QStringLiteral("Histórico antes:  ") + shownList(f.listBefore);
    lines << QStringLiteral("Histórico depois: ")
                 + (ListedNumbers(f.listAfter).isEmpty() ? QStringLiteral("ninguém; o registro sai do histórico")
                                                         : shownList(f.listAfter));
    for (const QString& num : f.credited + f.debited)
        lines << countLines(f, num, gradesAfter);
    if (f.b != Nobody)
        lines << warnings(f);
    return lines;
}
